/*
 * Turns a settings map into INI text and back, and plugs both directions into QSettings as a
 * custom format. On writing, IniText groups the keys by section and passes each value through
 * valueText, which picks its textual form, and escapeText, which adds escapes and quotes. On
 * reading, ReadIniText cuts the text into lines with nextLine and undoes those steps in reverse:
 * unescapeValue takes off quotes and escapes, then textValue or listValue reads the "@" forms. The
 * two halves mirror each other, so a changed escape or form on one side needs its match on the
 * other.
 */
#include "platform/settings/settings_file.h"

#include <QDataStream>
#include <QFileDevice>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QStringDecoder>
#include <QStringList>
#include <unistd.h>

namespace kesta::settings::detail {
// A value in an "@" form this reader does not take apart, kept as its text stands.
struct KeptIniValue {
    QString text;
};
}  // namespace kesta::settings::detail

// The macro specialises a global template, so it must stand outside the namespaces and name a type
// that can be reached from there.
Q_DECLARE_METATYPE(kesta::settings::detail::KeptIniValue)

namespace kesta::settings {

namespace {

using detail::KeptIniValue;

const char kHexDigits[] = "0123456789ABCDEF";

bool isHexDigit(char16_t c) {
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

// ---------------------------------------------------------------------------------------------
// Writing

void escapeKey(const QString& key, QByteArray& out) {
    // Works on UTF-16 units: "a b" becomes "a%20b" and U+4E2D becomes "%U4E2D". A character beyond
    // 16 bits comes out as two "%U" groups, one for each surrogate.
    for (const QChar qc : key) {
        const char16_t c = qc.unicode();
        if (c == u'/') {
            // IniText has already cut the key at its first "/", so this one separates deeper
            // groups. A real backslash is written "%5C" and cannot be mistaken for it.
            out += '\\';
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_' ||
                   c == u'-' || c == u'.') {
            out += static_cast<char>(c);
        } else if (c <= 0xFF) {
            out += '%';
            out += kHexDigits[c / 16];
            out += kHexDigits[c % 16];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(c >> shift) & 0xF];
        }
    }
}

void escapeText(const QString& text, QByteArray& out) {
    bool needsQuotes = false;
    bool escapeNextIfHexDigit = false;
    // The bytes of these forms are Latin-1 characters, written escaped above 0x7E.
    const bool bytes = text.startsWith(QLatin1String("@ByteArray(")) || text.startsWith(QLatin1String("@Variant("));
    // out already holds the key and "=", so the place where this value begins is kept for the
    // quotes that may have to go in front of it.
    const qsizetype start = out.size();
    QStringEncoder toUtf8(QStringEncoder::Utf8);
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c == u';' || c == u',' || c == u'=') needsQuotes = true;
        // The reader takes as many digits as follow a number escape. U+0001 followed by "b" is
        // therefore written "\x1\x62"; a plain "b" would be read back as the single character
        // 0x1B. The flag stays set through the continue, so a run of hex digits is escaped to its
        // end.
        if (escapeNextIfHexDigit && isHexDigit(c)) {
            out += "\\x" + QByteArray::number(c, 16);
            continue;
        }
        escapeNextIfHexDigit = false;
        switch (c) {
        case u'\0':
            out += "\\0";
            escapeNextIfHexDigit = true;
            break;
        case u'\a': out += "\\a"; break;
        case u'\b': out += "\\b"; break;
        case u'\f': out += "\\f"; break;
        case u'\n': out += "\\n"; break;
        case u'\r': out += "\\r"; break;
        case u'\t': out += "\\t"; break;
        case u'\v': out += "\\v"; break;
        case u'"':
        case u'\\':
            out += '\\';
            out += static_cast<char>(c);
            break;
        default:
            if (c <= 0x1F || (c >= 0x7F && bytes)) {
                out += "\\x" + QByteArray::number(c, 16);
                escapeNextIfHexDigit = true;
            } else if (!bytes) {
                out += QByteArray(toUtf8(QStringView(&qc, 1)));  // a surrogate pair is joined across calls
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    // The reader drops blanks at the ends of an unquoted text, splits it at "," and ends the line
    // at ";", so such texts need quotes. The test on start keeps an empty text from looking at the
    // "=" before it.
    if (needsQuotes || (start < out.size() && (out.at(start) == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

QString valueText(const QVariant& v) {
    // Tested ahead of the switch, whose default branch would otherwise wrap the kept text in a new
    // "@Variant(" form.
    if (v.metaType() == QMetaType::fromType<KeptIniValue>()) return v.value<KeptIniValue>().text;
    switch (v.metaType().id()) {
    case QMetaType::UnknownType: return QStringLiteral("@Invalid()");
    case QMetaType::QByteArray:
        // Each byte becomes the character of the same number, which textValue turns back with
        // toLatin1().
        return QLatin1String("@ByteArray(") + QLatin1String(v.toByteArray()) + QLatin1Char(')');
    case QMetaType::QString:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Bool:
    case QMetaType::Float:
    case QMetaType::Double: {
        const QString text = v.toString();
        // Comes before the test for "@", because the wrapped form already protects a leading "@"
        // in the text.
        if (text.contains(QChar::Null)) return QLatin1String("@String(") + text + QLatin1Char(')');
        // Doubling the "@" marks it as plain text: "@home" is stored as "@@home", and textValue
        // takes one off again.
        if (text.startsWith(QLatin1Char('@'))) return QLatin1Char('@') + text;
        return text;
    }
    case QMetaType::QRect: {
        const QRect r = v.toRect();
        return QStringLiteral("@Rect(%1 %2 %3 %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    }
    case QMetaType::QSize: {
        const QSize s = v.toSize();
        return QStringLiteral("@Size(%1 %2)").arg(s.width()).arg(s.height());
    }
    case QMetaType::QPoint: {
        const QPoint p = v.toPoint();
        return QStringLiteral("@Point(%1 %2)").arg(p.x()).arg(p.y());
    }
    default: {
        QByteArray a;
        {
            QDataStream s(&a, QIODevice::WriteOnly);
            // A fixed stream version keeps the bytes the same whichever Qt the program runs with.
            // It has to be set before the value is streamed.
            s.setVersion(QDataStream::Qt_4_0);
            s << v;
        }
        return QLatin1String("@Variant(") + QLatin1String(a) + QLatin1Char(')');
    }
    }
}

void writeValue(const QVariant& v, QByteArray& out) {
    const int type = v.metaType().id();
    // A string list of one item is written as the bare item and reads back as a text. A
    // QVariantList of one item is left out here and takes the "@Variant(" form through valueText.
    if (type == QMetaType::QStringList || (type == QMetaType::QVariantList && v.toList().size() != 1)) {
        const QVariantList items = v.toList();
        // Without a marker an empty list would look like an empty text. It reads back as an
        // invalid QVariant.
        if (items.isEmpty()) out += "@Invalid()";
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (i > 0) out += ", ";
            escapeText(valueText(items[i]), out);
        }
        return;
    }
    escapeText(valueText(v), out);
}

// ---------------------------------------------------------------------------------------------
// Reading

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }
// The bytes at which nextLine has to decide something; it runs over the others without looking
// closer.
bool isSpecial(char c) { return c == '\n' || c == '\r' || c == '"' || c == ';' || c == '=' || c == '\\'; }

// The next line from pos: its start and length (a quoted text and an escaped line break carry it
// on), and where its first "=" outside quotes is (-1 for none). Lines of comments (";") and
// blank lines are passed over; a ";" later outside quotes ends the line.
bool nextLine(const QByteArray& data, qsizetype& pos, qsizetype& lineStart, qsizetype& lineLength,
              qsizetype& equalsAt) {
    const qsizetype n = data.size();
    bool inQuotes = false;
    equalsAt = -1;
    lineStart = pos;
    while (lineStart < n && isSpace(data[lineStart])) ++lineStart;
    qsizetype i = lineStart;
    while (i < n) {
        char c = data[i];
        while (!isSpecial(c)) {
            // The last line may lack a line break; it is still returned, up to the end of the
            // data.
            if (++i == n) goto end;
            c = data[i];
        }
        ++i;
        if (c == '=') {
            if (!inQuotes && equalsAt == -1) equalsAt = i - 1;
        } else if (c == '\n' || c == '\r') {
            if (i == lineStart + 1) {
                ++lineStart;
            } else if (!inQuotes) {
                // Steps back onto the line break, which the next call skips as a leading blank.
                --i;
                goto end;
            }
        } else if (c == '\\') {
            // The byte after a backslash is passed over unseen, so an escaped quote does not
            // switch inQuotes and an escaped line break does not end the line. A CR LF or LF CR
            // pair counts as one break.
            if (i < n) {
                const char escaped = data[i++];
                if (i < n) {
                    const char next = data[i];
                    if ((escaped == '\n' && next == '\r') || (escaped == '\r' && next == '\n')) ++i;
                }
            }
        } else if (c == '"') {
            inQuotes = !inQuotes;
        } else {  // ';'
            if (i == lineStart + 1) {
                while (i < n && data[i] != '\n' && data[i] != '\r') ++i;
                while (i < n && isSpace(data[i])) ++i;
                lineStart = i;
            } else if (!inQuotes) {
                // Leaves pos on the ";", so the next call finds it at the start of its line and
                // skips the rest as a comment.
                --i;
                goto end;
            }
        }
    }
end:
    pos = i;
    lineLength = i - lineStart;
    // The length is zero only when nothing but blanks and comments was left, which ends the loop
    // in ReadIniText.
    return lineLength > 0;
}

QString unescapeKey(QByteArrayView key) {
    const QString decoded = QString::fromUtf8(key);
    const qsizetype n = decoded.size();
    QString out;
    qsizetype i = 0;
    while (i < n) {
        const char16_t c = decoded[i].unicode();
        if (c == u'\\') {
            out += QLatin1Char('/');
            ++i;
            continue;
        }
        // A "%" as the last character has no digits after it and stays as it is.
        if (c != u'%' || i == n - 1) {
            out += decoded[i++];
            continue;
        }
        qsizetype first = i + 1;
        int digits = 2;
        if (decoded[first] == QLatin1Char('U')) {
            ++first;
            digits = 4;
        }
        // Checks that the digits fit in the text before the loop reads them: two after "%", four
        // after "%U". With "%2F" the value is 2 * 16 + 15 = 47, a "/".
        bool ok = first + digits <= n;
        char16_t value = 0;
        for (qsizetype d = first; ok && d < first + digits; ++d) {
            const char16_t h = decoded[d].unicode();
            ok = isHexDigit(h);
            value = static_cast<char16_t>(value * 16 + (h <= u'9' ? h - u'0' : (h | 0x20) - u'a' + 10));
        }
        // A broken escape gives back just its "%", and the characters after it are read as
        // ordinary text, so "%zz" stays "%zz".
        if (!ok) {
            out += QLatin1Char('%');
            ++i;
            continue;
        }
        out += QChar(value);
        i = first + digits;
    }
    return out;
}

// limit guards the part of the text that came from quotes or escapes: blanks before it were meant
// and stay.
void chopTrailingBlanks(QString& s, qsizetype limit) {
    while (s.size() > limit && (s.back() == QLatin1Char(' ') || s.back() == QLatin1Char('\t'))) s.chop(1);
}

// The text of a value (quotes, escapes), or its items when commas outside quotes make it a list.
bool unescapeValue(QByteArrayView text, QString& single, QStringList& items) {
    static const char kEscapes[][2] = {{'a', '\a'}, {'b', '\b'}, {'f', '\f'}, {'n', '\n'}, {'r', '\r'}, {'t', '\t'},
                                       {'v', '\v'}, {'"', '"'},  {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
    // quoted is kept for each item, while isList stays set from the first comma on.
    bool isList = false, inQuotes = false, quoted = false;
    bool chop = true;  // a backslash or "\\x" at the very end leaves the blanks before it
    const qsizetype n = text.size();
    qsizetype i = 0;
    qsizetype chopLimit = 0;
    QStringDecoder fromUtf8(QStringDecoder::Utf8);
    auto skipBlanks = [&] {
        while (i < n && (text[i] == ' ' || text[i] == '\t')) ++i;
    };
    // A number escape: digits of the base, as many as follow, in 16 bits.
    auto numberEscape = [&](int base) {
        // Higher bits fall off the 16-bit value: "\x12345" gives 0x2345.
        char16_t value = 0;
        while (i < n) {
            const char c = text[i];
            int digit = -1;
            if (c >= '0' && c <= (base == 8 ? '7' : '9')) digit = c - '0';
            else if (base == 16 && ((c | 0x20) >= 'a' && (c | 0x20) <= 'f')) digit = (c | 0x20) - 'a' + 10;
            if (digit < 0) break;
            value = static_cast<char16_t>(value * base + digit);
            ++i;
        }
        single += QChar(value);
    };
    skipBlanks();
    chopLimit = single.size();
    while (i < n) {
        const char c = text[i];
        if (c == '\\') {
            ++i;
            if (i >= n) {
                chop = false;
                break;
            }
            const char e = text[i++];
            bool known = false;
            for (const auto& code : kEscapes)
                if (e == code[0]) {
                    single += QLatin1Char(code[1]);
                    known = true;
                    break;
                }
            if (!known) {
                if (e == 'x') {
                    if (i >= n) {
                        chop = false;
                        break;
                    }
                    if (isHexDigit(static_cast<unsigned char>(text[i]))) numberEscape(16);
                } else if (e >= '0' && e <= '7') {
                    // The first digit was already taken as the escape letter, so it is handed back
                    // to be counted: "\101" gives 64 + 0 + 1 = 65.
                    --i;
                    numberEscape(8);
                } else if ((e == '\n' || e == '\r') && i < n) {
                    const char next = text[i];
                    if ((next == '\n' || next == '\r') && next != e) ++i;
                }  // any other escaped character is left out
            }
            // Moves the limit past what the escape produced, so that an escaped tab at the end of
            // a value is not chopped.
            chopLimit = single.size();
        } else if (c == '"') {
            ++i;
            quoted = true;
            inQuotes = !inQuotes;
            // Blanks between a closing quote and the next comma do not belong to the text.
            if (!inQuotes) skipBlanks();
            chopLimit = single.size();
        } else if (c == ',' && !inQuotes) {
            if (!quoted) chopTrailingBlanks(single, chopLimit);
            if (!isList) {
                isList = true;
                items.clear();
            }
            // The item is complete and the state starts afresh for the next one. The value a,
            // "b,c" gives the two items "a" and "b,c", as the comma inside quotes goes to the
            // branch below.
            items.append(single);
            single.clear();
            quoted = false;
            ++i;
            skipBlanks();
            chopLimit = 0;
        } else {
            // The byte at i is taken without a test, since it may be a comma inside quotes;
            // starting at i would then loop forever.
            qsizetype j = i + 1;
            while (j < n && text[j] != '\\' && text[j] != '"' && text[j] != ',') ++j;
            single += QString(fromUtf8(text.sliced(i, j - i)));
            i = j;
        }
    }
    if (!quoted && chop) chopTrailingBlanks(single, chopLimit);
    // Added even when empty, so "a," is a list of "a" and an empty text.
    if (isList) items.append(single);
    return isList;
}

bool isKeptForm(const QString& s) {
    for (const char* form : {"@Variant(", "@DateTime(", "@Rect(", "@Size(", "@Point("})
        if (s.startsWith(QLatin1String(form))) return true;
    return false;
}

QVariant textValue(const QString& s) {
    if (s.startsWith(QLatin1Char('@'))) {
        // An "@" form counts only with its closing bracket; without one the value is read as plain
        // text.
        if (s.endsWith(QLatin1Char(')'))) {
            // 11 is the length of "@ByteArray(", as 8 is that of "@String(" below; chopped(1)
            // takes off the closing bracket.
            if (s.startsWith(QLatin1String("@ByteArray("))) return QVariant(QStringView(s).sliced(11).chopped(1).toLatin1());
            if (s.startsWith(QLatin1String("@String("))) return QVariant(QStringView(s).sliced(8).chopped(1).toString());
            if (isKeptForm(s)) return QVariant::fromValue(KeptIniValue{s});
            if (s == QLatin1String("@Invalid()")) return QVariant();
        }
        if (s.startsWith(QLatin1String("@@"))) return QVariant(s.sliced(1));
    }
    // Numbers and Booleans come back as texts too; the type they were written from is not stored.
    return QVariant(s);
}

// The items as texts, an escaping "@" taken off; where one of them is an "@" form, every item
// as its own value, each read from the text as it stood.
QVariant listValue(const QStringList& items) {
    QStringList texts = items;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        if (!texts[i].startsWith(QLatin1Char('@'))) continue;
        if (texts[i].startsWith(QLatin1String("@@"))) {
            texts[i].remove(0, 1);
            continue;
        }
        QVariantList values;
        // Reads from items, not texts, whose earlier entries have already lost an "@": "@@@a"
        // stands there as "@@a" and would lose a second one.
        for (const QString& item : items) values.append(textValue(item));
        return values;
    }
    return texts;
}

// ---------------------------------------------------------------------------------------------
// The format's two functions

// A line that is no value (a cut last line, a stray line) is passed over as Qt's IniFormat passes
// it, and the values around it stand. QSettings drops every value a custom format read when its
// read function says false, so the verdict is not passed on: the file reads, and a write puts it
// right.
bool readFile(QIODevice& device, QSettings::SettingsMap& values) {
    ReadIniText(device.readAll(), values);
    return true;
}

// The text, then the flush of Qt's buffer and of the file to the disk, each checked: only a
// file that holds every byte is renamed into place.
bool writeFile(QIODevice& device, const QSettings::SettingsMap& values) {
    const QByteArray text = IniText(values);
    if (device.write(text) != text.size()) return false;
    auto* file = qobject_cast<QFileDevice*>(&device);
    // flush() must come before fsync, which reaches only what the system already holds and not
    // Qt's own buffer. A device that is not a file has no handle to sync and counts as a failure.
    if (!file || !file->flush()) return false;
    return ::fsync(file->handle()) == 0;
}

}  // namespace

QSettings::Format SettingsFileFormat() {
    // Each registration would yield a further format, so the static keeps the first and gives
    // every caller the same one.
    static const QSettings::Format format = QSettings::registerFormat(QStringLiteral("conf"), readFile, writeFile);
    return format;
}

QByteArray IniText(const QSettings::SettingsMap& values) {
    // Sections by the part of the key before its first "/", in order; the keys without one first.
    QMap<QString, QSettings::SettingsMap> sections;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const qsizetype slash = it.key().indexOf(QLatin1Char('/'));
        // "a/b/c" goes to section "a" with the key "b/c", which escapeKey then writes as "b\c".
        // QMap sorts the empty name first.
        const QString section = slash < 0 ? QString() : it.key().left(slash);
        sections[section].insert(slash < 0 ? it.key() : it.key().mid(slash + 1), it.value());
    }
    QByteArray out;
    bool first = true;
    for (auto s = sections.cbegin(); s != sections.cend(); ++s) {
        if (!first) out += '\n';
        first = false;
        QByteArray name;
        escapeKey(s.key(), name);
        // Keys without a group take the name "General", so a real group of that name, in whatever
        // case, is marked with "%" to keep the two apart when read.
        if (name.isEmpty())
            name = "General";
        else if (name.compare("general", Qt::CaseInsensitive) == 0)
            name = "%General";
        out += '[' + name + "]\n";
        for (auto k = s->cbegin(); k != s->cend(); ++k) {
            escapeKey(k.key(), out);
            out += '=';
            writeValue(k.value(), out);
            out += '\n';
        }
    }
    return out;
}

bool ReadIniText(const QByteArray& text, QSettings::SettingsMap& values) {
    bool ok = true;
    // Skips the three bytes of a UTF-8 byte order mark, which would otherwise become part of the
    // first line.
    qsizetype pos = text.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    qsizetype start = 0, length = 0, equalsAt = -1;
    QString section;  // with its "/", empty for the keys without a group
    while (nextLine(text, pos, start, length, equalsAt)) {
        const QByteArrayView line = QByteArrayView(text).sliced(start, length);
        if (line.front() == '[') {
            // Without a "]" the rest of the line is taken as the name: the keys below still get a
            // section, and the result reports the bad line.
            qsizetype close = line.indexOf(']');
            if (close < 0) {
                ok = false;
                close = length;
            }
            const QByteArrayView name = line.first(close).sliced(1).trimmed();
            if (name.compare("general", Qt::CaseInsensitive) == 0) {
                section.clear();
            } else {
                section = name.compare("%general", Qt::CaseInsensitive) == 0 ? QString::fromLatin1(name.sliced(1))
                                                                              : unescapeKey(name);
                section += QLatin1Char('/');
            }
            continue;
        }
        if (equalsAt < 0) {
            if (line.front() != ';') ok = false;
            continue;
        }
        // equalsAt counts from the start of the whole text, not of the line, and so does keyEnd.
        qsizetype keyEnd = equalsAt;
        while (keyEnd > start && (text[keyEnd - 1] == ' ' || text[keyEnd - 1] == '\t')) --keyEnd;
        const QString key = section + unescapeKey(QByteArrayView(text).sliced(start, keyEnd - start));
        QString single;
        QStringList items;
        const QByteArrayView value = QByteArrayView(text).sliced(equalsAt + 1, start + length - equalsAt - 1);
        // insert() replaces an earlier value, so the last of several equal keys wins. The
        // condition runs first and fills single or items before either is used.
        values.insert(key, unescapeValue(value, single, items) ? listValue(items) : textValue(single));
    }
    return ok;
}

}  // namespace kesta::settings
