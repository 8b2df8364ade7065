// The format of the settings file: the INI text of Qt's IniFormat, read and written by the
// program itself so that a write that fails is seen.
//
// Qt's own INI writer hands its text to a QSaveFile, whose commit (Qt 6.4) renames the new file
// into place although the buffered write of a text under 16 KiB failed: on a full disk the
// settings file was replaced by a cut or empty one, and the sync reported no error. Here every
// byte is written, flushed and synced to the disk, each checked, before the file takes its name;
// a failure leaves the earlier file as it was and QSettings reports an error.
//
// The text is the one Qt's IniFormat writes for the same values, byte for byte (sections in
// order, "[General]" first, escaped keys, quoted and escaped texts, lists, "@"-forms), and it is
// read as IniFormat reads it, so files of either read the same in both. A value in a form this
// reader does not take apart ("@Variant(…)", "@Rect(…)" and the like, only in a file edited by
// hand) is kept as it stands and written back unchanged.
#pragma once

#include <QByteArray>
#include <QSettings>

namespace kesta::settings {

// The format to open the settings file with (registered with QSettings on first use).
QSettings::Format SettingsFileFormat();

// The INI text of the values (keys with "/" between groups), as IniFormat writes it.
QByteArray IniText(const QSettings::SettingsMap& values);
// The values of an INI text, as IniFormat reads them; false for a line that is no section, no
// value and no comment (whose neighbours are read all the same).
bool ReadIniText(const QByteArray& text, QSettings::SettingsMap& values);

}  // namespace kesta::settings
