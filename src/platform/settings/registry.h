// The program's registry routines. The values live in the user's settings (organisation
// "Selwick", application "kesta"); the key path "Software\Selwick\kesta\Startup" names the
// group "Startup". The file association is written the freedesktop way, per user.
#pragma once

#include <QString>
#include <optional>

namespace kesta::settings {

enum class Root { CurrentUser, ClassesRoot };

constexpr int REG_SZ = 1;
extern const QString StartupKey;  // "Software\\Selwick\\kesta\\Startup"

// Creates root\subKey (and every key on the way), or finds it. Returns 0 on success; without a
// settings file (see SettingsFilePath) nothing can be stored and the result is not 0.
int RegCreateKeyPath(const QString& subKey, Root root);
// Writes one text value (type 1 only) into root\subKey; an empty valueName writes the key's
// default value. Returns 0 on success.
int RegSetValueText(const QString& subKey, const QString& valueName, const QString& value, int type,
                    Root root);
// Reads a value of HKEY_CURRENT_USER\subKey; empty text when the key or value is missing.
QString RegGetStartupString(const QString& subKey, const QString& valueName);

// Number and Boolean readings of a stored text, as the main window reads them.
double LeadingDecimal(const QString& text);  // the leading decimal number, 0 when none
// "True"/non-zero number -> true, "False"/0 -> false, anything else -> std::nullopt.
std::optional<bool> ReadBoolean(const QString& text);

// The user's folders by the XDG rules: XDG_CONFIG_HOME / XDG_DATA_HOME when it is an absolute
// path, else ".config" / ".local/share" in HOME. HOME counts only when it names an existing
// folder by an absolute path; without it, the variable counts only when it names an existing
// folder. Empty when there is no such folder: then nothing is read from it or written to it.
QString ConfigHome();
QString DataHome();
// The settings file, "<config home>/Selwick/kesta.conf"; empty without a config home.
QString SettingsFilePath();

// Registers ".qzd" documents for this user: a MIME type and a desktop entry whose Exec line
// starts programPath with the document's path. Returns 0 on success; failures are silent.
int WriteFileAssociation(const QString& programPath);

}  // namespace kesta::settings
