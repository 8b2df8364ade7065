// After start-up the standard dialogs speak Chinese: Qt's own translations are installed.
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QFileDialog>
#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QTimer>

#include "shell/startup.h"
#include "shell_fixture.h"

using namespace kesta;
using kesta::test::ShellTest;

TEST_F(ShellTest, StartUpInstallsQtsChineseTranslations) {
    Program program;
    program.Main({});
    const struct {
        const char* context;
        const char* text;
        QString chinese;
    } cases[] = {
        {"QPlatformTheme", "Cancel", "取消"},
        {"QPlatformTheme", "Save", "保存"},
        {"QFileDialog", "Look in:", "查找范围："},
        {"QPrintDialog", "Print to File (PDF)", "打印到文件(PDF)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QCoreApplication::translate(c.context, c.text), c.chinese) << c.context << " " << c.text;

    // Every text of the file dialog that the user reads: its labels, buttons and columns.
    QStringList english;
    test::onModal([&](QWidget* w) {
        const QRegularExpression latin("[A-Za-z]");
        int headers = 0;
        auto check = [&](QString text) {
            text.remove(QRegularExpression("\\(&[A-Za-z]\\)"));  // the access key: "打开(&O)"
            if (latin.match(text).hasMatch()) english << text;
        };
        for (auto* label : w->findChildren<QLabel*>())
            if (label->isVisible()) check(label->text());
        for (auto* button : w->findChildren<QAbstractButton*>())
            if (button->isVisible()) check(button->text());
        // The columns of the detail view (also while the list view shows).
        for (auto* header : w->findChildren<QHeaderView*>())
            if (header->orientation() == Qt::Horizontal && header->model())
                for (int i = 0; i < header->count(); ++i, ++headers)
                    check(header->model()->headerData(i, Qt::Horizontal).toString());
        if (headers < 4) english << QString("only %1 columns").arg(headers);
        static_cast<QDialog*>(w)->reject();
    });
    ui::FileRequest request;
    request.title = "打开计算数据文件";
    request.filter = "计算数据文件( *.qzd )|*.qzd";
    EXPECT_EQ(ui::WidgetDialogs().file(nullptr, request), std::nullopt);
    EXPECT_TRUE(english.isEmpty()) << english.join(" | ").toStdString();
}
