// Helpers for the tests of the application shell on Qt: a temporary home for settings and files, a
// driver for modal dialogs, and a small view that records what reaches it.
#pragma once

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "app/QuorbyApp.h"
#include "platform/qt/framework/QtAppHost.h"
#include "platform/testing/EventLog.h"
#include "platform/testing/RecordingSoundPlayer.h"

namespace quorby {

// Settings and files live in a temporary folder for the length of one test.
struct TempHome {
    QTemporaryDir dir;
    TempHome() {
        qputenv("XDG_CONFIG_HOME", dir.path().toLocal8Bit());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dir.path());
    }
    QString Path(const QString& name) const { return dir.filePath(name); }
    std::string Bytes(const QString& name) const { return QFile::encodeName(Path(name)).toStdString(); }
    QString SettingsFile() const {
        return dir.filePath("Local AppWizard-Generated Applications/Quorby.conf");
    }
};

// The name of the timers that wait for a modal widget.
inline const char* const WHEN_MODAL_TIMER = "quorby-when-modal";

// Runs `act` on the next modal widget that opens, from inside its own event loop.
inline void WhenModal(std::function<void(QWidget*)> act, int timeoutMs = 5000) {
    auto* timer = new QTimer(qApp); // a box that never opens leaves the timer to the application
    timer->setObjectName(WHEN_MODAL_TIMER);
    auto started = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, act, started, timeoutMs] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal->isVisible()) {
            // The action may run nested loops that delete deferred objects: it runs from a copy, and
            // the timer goes only once it is done.
            timer->stop();
            const std::function<void(QWidget*)> run = act;
            run(modal);
            timer->deleteLater();
            return;
        }
        *started += 10;
        if (*started > timeoutMs) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start(10);
}

// Drops the actions still waiting for a box that never opened, so that none acts on a later test's box
// with what that test has since destroyed.
inline void CancelPendingModalActions() {
    const auto timers = qApp->findChildren<QTimer*>(WHEN_MODAL_TIMER, Qt::FindDirectChildrenOnly);
    for (QTimer* timer : timers) {
        if (timer->isActive()) {
            timer->stop();
            timer->deleteLater();
        }
    }
}

// Closes the next modal widget with Enter and keeps its text.
inline void AcceptNextBox(QString* text = nullptr) {
    WhenModal([text](QWidget* w) {
        if (text != nullptr) {
            const auto labels = w->findChildren<QLabel*>();
            for (QLabel* label : labels) {
                *text += label->text();
            }
        }
        QTest::keyClick(w, Qt::Key_Return);
    });
}

// A view that records its events as lines and handles the command ids it is told to.
class StubView final : public View {
  public:
    StubView(const ViewServices& services, EventLog& log) : m_services(services), m_log(log) {}

    void OnDraw(Surface& s) override {
        m_log.Add("draw");
        const Brush brush(MakeColor(0, 0, 255));
        s.SelectBrush(&brush);
        s.Rectangle(m_services.window.GetClientRect());
    }
    void OnKeyDown(unsigned vk, unsigned repeat, unsigned flags) override {
        m_log.Add("key " + std::to_string(vk) + " " + std::to_string(repeat) + " " + std::to_string(flags));
    }
    void OnTimer(int id) override { m_log.Add("timer " + std::to_string(id)); }
    void OnLButtonDown(unsigned flags, Point p) override {
        m_log.Add("click " + std::to_string(flags) + " " + std::to_string(p.x) + " " + std::to_string(p.y));
    }
    bool OnCommand(int id) override {
        if (id != handled) {
            return false;
        }
        m_log.Add("view command " + std::to_string(id));
        return true;
    }
    bool OnUpdateCommand(int id, CmdUI& ui) override {
        if (id != handled) {
            return false;
        }
        ui.Enable(enabled);
        return true;
    }

    ViewServices m_services;
    EventLog& m_log;
    int handled = -1;
    bool enabled = true;
};

} // namespace quorby
