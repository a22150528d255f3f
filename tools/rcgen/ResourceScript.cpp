#include "tools/rcgen/ResourceScript.h"

#include <cstdio>
#include <sstream>

#include "app/AppResources.h"
#include "core/Version.h"

namespace quorby::tools {
namespace {

// Window and dialog style bits the About box has, with the window system's values.
constexpr unsigned DS_SETFONT = 0x40;
constexpr unsigned DS_MODALFRAME = 0x80;
constexpr unsigned WS_POPUP = 0x80000000u;
constexpr unsigned DIALOG_STYLE = DS_SETFONT | DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
// Control styles: every control is a visible child; a kind is a class and its type bits.
constexpr unsigned WS_CHILD = 0x40000000u;
constexpr unsigned WS_VISIBLE = 0x10000000u;
constexpr unsigned SS_LEFT = 0x0;
constexpr unsigned SS_ICON = 0x3;
constexpr unsigned BS_PUSHBUTTON = 0x0;
constexpr unsigned BS_DEFPUSHBUTTON = 0x1;
// Version resource values: a 32-bit Windows application.
constexpr std::string_view VERSION_FILE_OS = "0x40004";
constexpr std::string_view VERSION_FILE_TYPE = "0x1";

std::string Hex(unsigned v) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%X", v);
    return text;
}

// "1.0.0.1" as the script's "1,0,0,1".
std::string VersionNumbers() {
    std::string numbers = PACKAGE_VERSION;
    for (char& c : numbers) {
        if (c == '.') {
            c = ',';
        }
    }
    return numbers;
}

void WriteMenu(std::ostream& out, const FrameResources& res) {
    out << IDR_MAINFRAME << " MENU\nBEGIN\n";
    for (const Menu& menu : res.menus) {
        out << "    POPUP " << RcString(menu.title) << "\n    BEGIN\n";
        for (const MenuItem& item : menu.items) {
            if (item.id == 0) {
                out << "        MENUITEM SEPARATOR\n";
            } else {
                out << "        MENUITEM " << RcString(item.text) << ", " << item.id << "\n";
            }
        }
        out << "    END\n";
    }
    out << "END\n\n";
}

// Keys are written as virtual-key numbers, letters included, so the table holds exactly its values.
void WriteAccelerators(std::ostream& out, const FrameResources& res) {
    out << IDR_MAINFRAME << " ACCELERATORS\nBEGIN\n";
    for (const Accelerator& a : res.accelerators) {
        out << "    " << a.key << ", " << a.id << ", VIRTKEY";
        if (a.modifiers & FSHIFT) {
            out << ", SHIFT";
        }
        if (a.modifiers & FCONTROL) {
            out << ", CONTROL";
        }
        if (a.modifiers & FALT) {
            out << ", ALT";
        }
        out << "\n";
    }
    out << "END\n\n";
}

void WriteStrings(std::ostream& out, const FrameResources& res) {
    out << "STRINGTABLE\nBEGIN\n";
    out << "    " << IDR_MAINFRAME << ", " << RcString(res.documentString) << "\n";
    out << "    " << AFX_IDS_APP_TITLE << ", " << RcString(APP_TITLE_TEXT) << "\n";
    out << "END\n\n";
}

// The class by the predefined class's ordinal, as the dialog manager's own templates name it (windres
// stores a quoted name as a string and knows no keyword for it).
constexpr unsigned BUTTON_CLASS = 0x80;
constexpr unsigned STATIC_CLASS = 0x82;

struct ControlClass {
    unsigned ordinal;
    unsigned type;
};

ControlClass ClassOf(ControlKind kind) {
    switch (kind) {
    case ControlKind::Icon:
        return {STATIC_CLASS, SS_ICON};
    case ControlKind::Text:
        return {STATIC_CLASS, SS_LEFT};
    case ControlKind::DefaultButton:
        return {BUTTON_CLASS, BS_DEFPUSHBUTTON};
    case ControlKind::Button:
        return {BUTTON_CLASS, BS_PUSHBUTTON};
    }
    return {STATIC_CLASS, SS_LEFT};
}

void WriteAboutBox(std::ostream& out) {
    const DialogTemplate& dlg = AboutBoxTemplate();
    out << IDD_ABOUTBOX << " DIALOGEX 0, 0, " << dlg.width << ", " << dlg.height << "\n";
    out << "STYLE " << Hex(DIALOG_STYLE) << "\n";
    out << "CAPTION " << RcString(dlg.caption) << "\n";
    out << "FONT " << dlg.fontPoints << ", " << RcString(ABOUT_FONT_FACE) << "\nBEGIN\n";
    // Each control by the general statement, which takes its style exactly as written (the short forms
    // add styles of their own) and keeps an icon's size (windres drops the size of an ICON statement).
    for (const DialogControl& c : dlg.controls) {
        // An icon control names its picture, the frame's icon.
        const std::string text =
            c.kind == ControlKind::Icon ? std::to_string(IDR_MAINFRAME) : RcString(c.text);
        const ControlClass cls = ClassOf(c.kind);
        out << "    CONTROL " << text << ", " << c.id << ", " << Hex(cls.ordinal) << ", "
            << Hex(WS_CHILD | WS_VISIBLE | cls.type | c.style) << ", " << c.box.left << ", " << c.box.top
            << ", " << c.box.Width() << ", " << c.box.Height() << "\n";
    }
    out << "END\n\n";
}

void WriteVersion(std::ostream& out) {
    out << "1 VERSIONINFO\nFILEVERSION " << VersionNumbers() << "\nPRODUCTVERSION " << VersionNumbers()
        << "\nFILEOS " << VERSION_FILE_OS << "\nFILETYPE " << VERSION_FILE_TYPE << "\nBEGIN\n";
    out << "    BLOCK \"StringFileInfo\"\n    BEGIN\n        BLOCK \"" << VERSION_BLOCK
        << "\"\n        BEGIN\n";
    for (const VersionEntry& entry : VERSION_STRINGS) {
        out << "            VALUE " << RcString(entry.key) << ", " << RcString(entry.value) << "\n";
    }
    out << "        END\n    END\n    BLOCK \"VarFileInfo\"\n    BEGIN\n        VALUE \"Translation\", "
        << Hex(VERSION_LANGUAGE) << ", " << VERSION_CODE_PAGE << "\n    END\nEND\n";
}

// The manifest's resource: the process's own (CREATEPROCESS_MANIFEST_RESOURCE_ID) of type RT_MANIFEST.
constexpr int MANIFEST_ID = 1;
constexpr int RT_MANIFEST_TYPE = 24;

// The compatibility ids of Windows Vista, 7, 8, 8.1 and 10 (and 11, which shares 10's).
constexpr std::string_view SUPPORTED_OS[] = {
    "{e2011457-1546-43c5-a5fe-008deee3d3f0}", "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}",
    "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}", "{1f676c76-80e1-4239-95bb-83d0f6d0da78}",
    "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"};

} // namespace

std::string BuildManifest() {
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<assembly xmlns=\"urn:schemas-microsoft-com:asm.v1\" manifestVersion=\"1.0\">\n"
           "  <assemblyIdentity type=\"win32\" name=\"Quorby.Quorby\" version=\""
        << PACKAGE_VERSION
        << "\" processorArchitecture=\"amd64\"/>\n"
           "  <description>Quorby</description>\n"
           "  <dependency>\n"
           "    <dependentAssembly>\n"
           "      <assemblyIdentity type=\"win32\" name=\"Microsoft.Windows.Common-Controls\" "
           "version=\"6.0.0.0\" processorArchitecture=\"*\" publicKeyToken=\"6595b64144ccf1df\" "
           "language=\"*\"/>\n"
           "    </dependentAssembly>\n"
           "  </dependency>\n"
           "  <compatibility xmlns=\"urn:schemas-microsoft-com:compatibility.v1\">\n"
           "    <application>\n";
    for (const std::string_view id : SUPPORTED_OS) {
        out << "      <supportedOS Id=\"" << id << "\"/>\n";
    }
    out << "    </application>\n"
           "  </compatibility>\n"
           "  <application xmlns=\"urn:schemas-microsoft-com:asm.v3\">\n"
           "    <windowsSettings>\n"
           "      <dpiAware "
           "xmlns=\"http://schemas.microsoft.com/SMI/2005/WindowsSettings\">true/pm</dpiAware>\n"
           "      <dpiAwareness "
           "xmlns=\"http://schemas.microsoft.com/SMI/2016/WindowsSettings\">PerMonitorV2, "
           "PerMonitor</dpiAwareness>\n"
           "    </windowsSettings>\n"
           "  </application>\n"
           "  <trustInfo xmlns=\"urn:schemas-microsoft-com:asm.v3\">\n"
           "    <security>\n"
           "      <requestedPrivileges>\n"
           "        <requestedExecutionLevel level=\"asInvoker\" uiAccess=\"false\"/>\n"
           "      </requestedPrivileges>\n"
           "    </security>\n"
           "  </trustInfo>\n"
           "</assembly>\n";
    return out.str();
}

std::string SoundFileName(int id) {
    return "sound_" + std::to_string(id) + ".wav";
}

std::string RcString(std::string_view text) {
    std::string out = "\"";
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c == '"') {
            out += "\"\"";
        } else if (c == '\\') {
            out += "\\\\";
        } else if (c == '\t') {
            out += "\\t";
        } else if (c == '\n') {
            out += "\\n";
        } else if (c < 0x20 || c >= 0x7F) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\%03o", c);
            out += esc;
        } else {
            out += ch;
        }
    }
    return out + "\"";
}

std::string BuildResourceScript(std::string_view folder, std::span<const SoundResource> sounds) {
    const FrameResources& res = MainFrameResources();
    const std::string base = std::string(folder) + "/";
    std::ostringstream out;
    out << "// Generated by tools/rcgen from the shell's resource tables. Do not edit.\n"
           "#pragma code_page(1252)\n\n";
    out << MANIFEST_ID << " " << RT_MANIFEST_TYPE << " " << RcString(base + std::string(MANIFEST_FILE_NAME))
        << "\n";
    out << IDR_MAINFRAME << " ICON " << RcString(base + std::string(ICON_FILE_NAME)) << "\n\n";
    WriteMenu(out, res);
    WriteAccelerators(out, res);
    WriteStrings(out, res);
    WriteAboutBox(out);
    for (const SoundResource& sound : sounds) {
        out << sound.id << " SOUND " << RcString(base + SoundFileName(sound.id)) << "\n";
    }
    out << "\n";
    WriteVersion(out);
    return out.str();
}

} // namespace quorby::tools
