// The document of the single-document application: it holds nothing.
#pragma once

#include "platform/framework/Application.h"

namespace quorby {

class CQuorbyDoc final : public Document {
  public:
    bool OnNewDocument() override { return Document::OnNewDocument(); }
    // Stores and loads nothing.
    void Serialize(bool storing) override { (void)storing; }
};

} // namespace quorby
