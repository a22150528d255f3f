// rcgen: writes quorby.rc with the icon, the sound cues and the manifest beside it into the folder given, for
// windres.
#include <cstdio>
#include <fstream>
#include <span>
#include <string>

#include "app/Resources/IconResource.h"
#include "app/Resources/SoundResources.h"
#include "tools/rcgen/IconFile.h"
#include "tools/rcgen/ResourceScript.h"

namespace {

// The stream is closed before it is tested, because buffered bytes may reach the disk only then
// and a late write error would otherwise go unseen. A failed open ends in the same test.
bool WriteFile(const std::string& path, std::span<const char> bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "rcgen: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

// The span borrows the bytes. A temporary passed straight into the WriteFile call lives until that
// call returns. The length is taken from size(), so the elements must be one byte each.
template <typename Bytes> std::span<const char> AsChars(const Bytes& bytes) {
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

int main(int argc, char** argv) {
    using namespace quorby;
    using namespace quorby::tools;
    if (argc != 2) {
        std::fprintf(stderr, "usage: rcgen FOLDER\n");
        return 2;
    }
    const std::string folder = argv[1];
    bool ok = WriteFile(folder + "/" + std::string(ICON_FILE_NAME), AsChars(BuildIconFile(MainIconImages())));
    // Once a write has failed, ok stays false and the remaining writes are skipped. The script
    // comes last, after the files it names.
    for (const SoundResource& sound : SoundResourceTable()) {
        ok = ok && WriteFile(folder + "/" + SoundFileName(sound.id), AsChars(sound.image));
    }
    ok = ok && WriteFile(folder + "/" + std::string(MANIFEST_FILE_NAME), BuildManifest());
    const std::string script = BuildResourceScript(folder, SoundResourceTable());
    ok = ok && WriteFile(folder + "/quorby.rc", script);
    return ok ? 0 : 1;
}
