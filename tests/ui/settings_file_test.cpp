// The settings file's own format against Qt's IniFormat: the same bytes for the same values, the
// same values from the same text, and the values of forms it keeps as they stand.
#include <QDir>
#include <QFile>
#include <QPoint>
#include <QRect>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "platform/settings/settings_file.h"

namespace {

using namespace kesta::settings;

QByteArray readAll(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return {};
    return file.readAll();
}

void writeAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

// What Qt's IniFormat reads from a text: its values, and whether it found the text well formed.
struct QtRead {
    QSettings::SettingsMap values;
    bool wellFormed = false;
};
QtRead readByQt(const QString& folder, int n, const QByteArray& text) {
    const QString path = folder + QStringLiteral("/read%1.ini").arg(n);
    writeAll(path, text);
    QSettings qt(path, QSettings::IniFormat);
    QtRead read;
    for (const QString& key : qt.allKeys()) read.values.insert(key, qt.value(key));
    read.wellFormed = qt.status() == QSettings::NoError;
    return read;
}

void expectSameValues(const QSettings::SettingsMap& ours, const QSettings::SettingsMap& qts) {
    EXPECT_EQ(ours.keys(), qts.keys());
    for (auto it = qts.cbegin(); it != qts.cend(); ++it) {
        EXPECT_EQ(ours.value(it.key()).metaType(), it.value().metaType()) << it.key().toStdString();
        EXPECT_EQ(ours.value(it.key()), it.value()) << it.key().toStdString();
    }
}

TEST(SettingsFile, WritesTheBytesOfQtsIniFormat) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QSettings::SettingsMap values = {
        {"x", "root"},
        {"Zeta/y", "1"},
        {"Alpha/z", "2"},
        {"Alpha/b/c", "nested"},
        {"General/g", "a group named General"},
        {"a\\b/c", "a backslash in the group"},
        {"Startup/k ey%é中", "an escaped key"},
        {"Startup/Doc1", QString::fromUtf8("/home/用户/我的 文档/线路 工程.qzd")},
        {"Startup/Doc2", QString::fromUtf8("C:\\计算\\a,b \"q\".qzd")},
        {"Startup/lead", " lead"},
        {"Startup/trail", "trail "},
        {"Startup/blanks", "  "},
        {"Startup/semicolon", ";x"},
        {"Startup/equals", "a=b"},
        {"Startup/hash", "#x"},
        {"Startup/controls", QString::fromUtf8("tab\there\nnl\rcr\a\b\f\v")},
        {"Startup/hexAfter", QString::fromUtf8("\x01" "1ab\x1f" "z\x7f" "x")},
        {"Startup/zero", QString(QChar(0)) + "1f"},
        {"Startup/backslash", "\\x41 \\"},
        {"Startup/beyond", QString::fromUtf8("𠀋 é \u2028")},
        {"Startup/empty", QString()},
        {"Startup/at", "@Variant(x)"},
        {"Startup/atAt", "@@"},
        {"Startup/list", QStringList{"a", " b", "c,d", "@e"}},
        {"Startup/emptyList", QStringList{}},
        {"Startup/one", QStringList{"only"}},
        {"Startup/bytes", QByteArray("a\0\xff)", 4)},
        {"Startup/invalid", QVariant()},
        {"Startup/number", 5},
        {"Startup/double", 1.5},
        {"Startup/bool", true},
        {"Startup/rect", QRect(1, 2, 3, 4)},
        {"Startup/point", QPoint(-5, 6)},
    };
    const QString path = dir.filePath("qt.ini");
    {
        QSettings qt(path, QSettings::IniFormat);
        for (auto it = values.cbegin(); it != values.cend(); ++it) qt.setValue(it.key(), it.value());
        qt.sync();
        ASSERT_EQ(qt.status(), QSettings::NoError);
    }
    const QByteArray qtBytes = readAll(path);
    EXPECT_EQ(IniText(values), qtBytes);
    // What Qt wrote reads back here as Qt reads it (apart from the forms kept as they stand).
    QSettings::SettingsMap ours;
    EXPECT_TRUE(ReadIniText(qtBytes, ours));
    QtRead qts = readByQt(dir.path(), 0, qtBytes);
    for (const char* kept : {"Startup/rect", "Startup/point"}) {
        ours.remove(kept);
        qts.values.remove(kept);
    }
    expectSameValues(ours, qts.values);
}

TEST(SettingsFile, ReadsATextAsQtsIniFormatDoes) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray texts[] = {
        // Comments, blank lines, blanks around "=" and line ends of Windows.
        "; a comment\r\n\r\n[Startup]\r\n  Doc1 =  /a/b c  \r\n;Doc2=x\r\nDoc3=\"q\" ; after\r\n",
        // A quoted text over two lines, an escaped line end, escapes of every kind.
        "[S]\na=\"one\ntwo\"\nb=first \\\nsecond\nc=\\x41\\x4e2d\\101\\q\\?\\'\\\"\nd=\\x\ne=a\\\n",
        // Lists with quotes and blanks, "@" forms, an empty value and a key without a value.
        "[S]\nl=a , \"b \" ,c\nm=@@x, y\nn=@ByteArray(\\xff\\0)\no=@String(a\\0b)\np=\nq=@Invalid()\nbare\n",
        // Sections: General in any case, %General, escaped names, a group that comes twice.
        "x=1\n[general]\ny=2\n[%General]\nz=3\n[a%20b\\c]\nk%U4E2D%41=4\n[S]\nv=1\n[S]\nw=2\nv=3\n",
        // A section without its bracket, a line of blanks, a key with a "%" that is no escape.
        "[S\nk=1\n   \t\n%zz%=2\n%U12=3\n",
        // A value with a trailing blank after a backslash at its very end.
        "[S]\nk=abc \\",
        // A list of "@" forms, one of them escaped: the escaped one stays the text it stands for.
        "[S]\na=@@Invalid(), @y\nb=@@ByteArray(q), @@String(s), @ByteArray(r)\n",
    };
    int n = 0;
    for (const QByteArray& text : texts) {
        SCOPED_TRACE(text.toStdString());
        QSettings::SettingsMap ours;
        const bool wellFormed = ReadIniText(text, ours);
        const QtRead qts = readByQt(dir.path(), ++n, text);
        expectSameValues(ours, qts.values);
        EXPECT_EQ(wellFormed, qts.wellFormed);
    }
}

// A form that is only in a file edited by hand ("@Rect(…)", "@Variant(…)") is written back as it
// stood, so the program never changes what it does not use.
TEST(SettingsFile, KeepsTheFormsItDoesNotTakeApart) {
    const QByteArray text =
        "[Startup]\nDoc1=/a.qzd\nr=@Rect(1 2 3 4)\nv=\"@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x6QColor\\0\\x1\\xff\\xff\\0\\0\\0\\0)\"\n";
    QSettings::SettingsMap values;
    ASSERT_TRUE(ReadIniText(text, values));
    EXPECT_EQ(values.value("Startup/Doc1"), QVariant("/a.qzd"));
    values.insert("Startup/Doc2", "/b.qzd");
    EXPECT_EQ(IniText(values),
              "[Startup]\nDoc1=/a.qzd\nDoc2=/b.qzd\nr=@Rect(1 2 3 4)\n"
              "v=@Variant(\\0\\0\\0\\x7f\\0\\0\\0\\x6QColor\\0\\x1\\xff\\xff\\0\\0\\0\\0)\n");
}

}  // namespace
