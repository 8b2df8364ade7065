// The journal that a killed save left beside a document, met by the program's open: rolled back
// into the file it was written for, and into no other (a backup copied over the document,
// another document's journal put beside it), which the open refuses, naming the journal, with
// the file and the journal left as they were. The file's own journal where it cannot be rolled
// back (a read-only file or folder) is said as such; a document of two names is refused.
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>
#include <set>

#include "shell_fixture.h"
#include "support/fault_saves.h"
#include "support/killed_save.h"
#include "support/permissions_in_force.h"

namespace kesta::test {
namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The change counter in the file's header.
quint32 counterOf(const QString& path) {
    const QByteArray b = bytesOf(path).mid(24, 4);
    return b.size() == 4 ? (quint32(quint8(b[0])) << 24) | (quint32(quint8(b[1])) << 16) |
                               (quint32(quint8(b[2])) << 8) | quint32(quint8(b[3]))
                         : 0;
}

// Writes over the file in place, as a copy over it does.
void writeOver(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(f.write(bytes), bytes.size());
}

// A document of the template at path with the work table filled and more records saved.
void save(const QString& path, int records) {
    if (!QFile::exists(path)) ASSERT_TRUE(QFile::copy(templatePath(), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    auto d = db::Database::open(path.toStdString());
    fault::fillWorkTable(*d);
    for (int i = 0; i < records; ++i) fault::saveRecord(*d, "R-");
}

void kill(const QString& path, fault::KilledWork work) {
    ASSERT_TRUE(fault::killInTheMiddle(path.toStdString(), work));
    ASSERT_TRUE(QFile::exists(path + "-journal"));
}

using JournalOpenTest = ShellTest;

TEST_F(JournalOpenTest, AJournalIsRolledBackOnlyIntoItsOwnFile) {
    enum class Where { Writable, ReadOnlyFile, ReadOnlyFolder };
    enum class Outcome { Opens, Foreign, CannotUndoHere, TwoNames };
    using Make = std::function<void(const QString&)>;
    // Two records saved, a third killed in the middle.
    const Make own = [](const QString& path) {
        save(path, 2);
        kill(path, fault::KilledWork::Save);
    };
    // A backup of two records copied over the document, which had three more before the kill.
    auto backupOver = [](fault::KilledWork work) {
        return Make([work](const QString& path) {
            save(path, 2);
            const QByteArray backup = bytesOf(path);
            save(path, 3);
            kill(path, work);
            writeOver(path, backup);
        });
    };
    // A document of one record, beside it another's journal (of four records and a killed save).
    const Make othersJournal = [](const QString& path) {
        const QString other = QFileInfo(path).absolutePath() + "/其他.qzd";
        save(other, 4);
        kill(other, fault::KilledWork::Save);
        save(path, 1);
        ASSERT_TRUE(QFile::copy(other + "-journal", path + "-journal"));
    };
    // A copy of another document saved once more, beside it the journal of a save of that
    // document killed in the middle: its first page one commit behind the copy's.
    const Make aSaveAhead = [](const QString& path) {
        const QString other = QFileInfo(path).absolutePath() + "/其他.qzd";
        save(other, 2);
        ASSERT_TRUE(QFile::copy(other, path));
        save(path, 1);
        kill(other, fault::KilledWork::Save);
        ASSERT_EQ(counterOf(path), counterOf(other) + 1);
        ASSERT_TRUE(QFile::copy(other + "-journal", path + "-journal"));
    };
    // A copy of another document saved as often as it was, with other records, beside it the
    // journal of a save of that document killed in the middle: the same counter, another first
    // page.
    const Make asOften = [](const QString& path) {
        const QString other = QFileInfo(path).absolutePath() + "/其他.qzd";
        save(other, 2);
        ASSERT_TRUE(QFile::copy(other, path));
        save(other, 1);
        {
            auto d = db::Database::open(path.toStdString());
            d->beginTrans();
            fault::writeRecord(*d, "C-");
            fault::writeRecord(*d, "C-");
            d->commitTrans();
        }
        kill(other, fault::KilledWork::Save);
        ASSERT_EQ(counterOf(path), counterOf(other));
        ASSERT_TRUE(QFile::copy(other + "-journal", path + "-journal"));
    };
    // A later, larger copy of the document (records more, kept elsewhere) copied over it, beside
    // the journal of an update of the document killed in the middle: the journal holds no first
    // page, and the size it took down is not the copy's.
    const Make largerOver = [](const QString& path) {
        const QString other = QFileInfo(path).absolutePath() + "/副本.qzd";
        save(path, 2);
        ASSERT_TRUE(QFile::copy(path, other));
        save(other, 8);
        kill(path, fault::KilledWork::Update);
        const QByteArray head = bytesOf(path + "-journal").left(28);
        ASSERT_EQ(head.size(), 28);
        const auto be32 = [&head](int at) {
            return (quint32(quint8(head[at])) << 24) | (quint32(quint8(head[at + 1])) << 16) |
                   (quint32(quint8(head[at + 2])) << 8) | quint32(quint8(head[at + 3]));
        };
        ASSERT_GT(QFileInfo(other).size(), qint64(be32(16)) * be32(24));  // pages before the update, of its size
        writeOver(path, bytesOf(other));
    };
    // The document's own journal; the file has a second name.
    const Make twoNames = [own](const QString& path) {
        own(path);
        const QString folder = QFileInfo(path).absolutePath() + "/b";
        ASSERT_TRUE(QDir().mkpath(folder));
        ASSERT_EQ(::link(path.toLocal8Bit().constData(), (folder + "/hard.qzd").toLocal8Bit().constData()), 0);
    };
    struct Case {
        const char* name;
        Make make;
        Where where;
        Outcome outcome;
    };
    const Case cases[] = {
        {"own journal", own, Where::Writable, Outcome::Opens},
        {"own journal, read-only file", own, Where::ReadOnlyFile, Outcome::CannotUndoHere},
        {"own journal, read-only folder", own, Where::ReadOnlyFolder, Outcome::CannotUndoHere},
        {"backup over a killed save", backupOver(fault::KilledWork::Save), Where::Writable, Outcome::Foreign},
        {"backup over a killed save, read-only", backupOver(fault::KilledWork::Save), Where::ReadOnlyFile,
         Outcome::Foreign},
        {"backup over a killed update", backupOver(fault::KilledWork::Update), Where::Writable, Outcome::Foreign},
        {"backup over a killed update, read-only", backupOver(fault::KilledWork::Update), Where::ReadOnlyFile,
         Outcome::Foreign},
        {"another document's journal", othersJournal, Where::Writable, Outcome::Foreign},
        {"another document's journal, read-only", othersJournal, Where::ReadOnlyFile, Outcome::Foreign},
        {"a copy one save ahead of the journal's document", aSaveAhead, Where::Writable, Outcome::Foreign},
        {"a copy one save ahead of the journal's document, read-only", aSaveAhead, Where::ReadOnlyFile,
         Outcome::Foreign},
        {"a copy saved as often as the journal's document", asOften, Where::Writable, Outcome::Foreign},
        {"a larger copy over a killed update", largerOver, Where::Writable, Outcome::Foreign},
        {"a larger copy over a killed update, read-only", largerOver, Where::ReadOnlyFile, Outcome::Foreign},
        {"a second name", twoNames, Where::Writable, Outcome::TwoNames},
    };
    start();
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QString folder = dir.filePath(QString::number(++n));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + "/工程.qzd";
        c.make(path);
        if (HasFatalFailure()) return;
        if (c.where == Where::ReadOnlyFile) QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadUser);
        if (c.where == Where::ReadOnlyFolder) ASSERT_EQ(::chmod(folder.toLocal8Bit().constData(), 0555), 0);
        const QByteArray file = bytesOf(path), journal = bytesOf(path + "-journal");
        dialogs->messages.clear();
        {
            // Root writes into any folder: the open runs without that power.
            const PermissionsInForce permissions;
            ASSERT_TRUE(permissions.inForce());
            window->OpenDocument(path);
        }
        ::chmod(folder.toLocal8Bit().constData(), 0755);
        if (c.outcome == Outcome::Opens) {
            EXPECT_TRUE(dialogs->messages.empty());
            ASSERT_TRUE(state->DocumentOpen);
            for (const std::string& p : fault::problemsOf(*state->DocumentDatabase, {1, 2})) ADD_FAILURE() << p;
            EXPECT_EQ(state->DocumentDatabase->rowCount(fault::RecordTable), 2);
            EXPECT_FALSE(QFile::exists(path + "-journal"));
            window->mnuClose_Click();
            continue;
        }
        QString why;
        switch (c.outcome) {
        case Outcome::Foreign:
            why = "此文件在上次未完成的保存之后已被替换：那次保存留下的日志 '" + path + "-journal' 不属于它，已原样保留。";
            break;
        case Outcome::CannotUndoHere:
            why = "文件有一次未完成的保存，只能在可以写入此文件及其文件夹的地方撤消；文件未作任何更改。";
            break;
        default:
            why = "此文件还有其他名称（硬链接）：它的保存留下的日志可能在另一个名称旁边。只有一个名称的文件才能打开。";
        }
        EXPECT_FALSE(state->DocumentOpen);
        ASSERT_EQ(dialogs->messages.size(), 1u);
        EXPECT_EQ(dialogs->messages[0].text.toStdString(), (" 无法打开文件 " + path + " ( " + why + " ) ").toStdString());
        EXPECT_EQ(dialogs->messages[0].title, "打开文件出错");
        EXPECT_TRUE(bytesOf(path) == file);
        EXPECT_TRUE(bytesOf(path + "-journal") == journal);
    }
}

}  // namespace
}  // namespace kesta::test
