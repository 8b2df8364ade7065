// Every message box, question and file dialog of the program goes through this interface, so
// that tests can replace the real dialogs with a script that records what was asked and
// answers it.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPrinter;
class QWidget;

namespace kesta::ui {

enum class Icon { None, Critical, Question, Warning, Information };
enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel, RetryCancel, AbortRetryIgnore };
enum class Answer { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

struct FileRequest {
    enum class Kind { Open, Save };
    Kind kind = Kind::Open;
    QString title;
    QString filter;    // in the original form: "描述|*.ext|描述2|*.a;*.b"
    QString fileName;  // initial name
    bool mustExist = false;
    bool confirmOverwrite = false;
    QString startFolder;  // where the dialog starts; "" for the default (startFolderOf)
};

// The printer dialog's presets.
struct PrinterRequest {
    int orientation = 1;  // 1 portrait, 2 landscape
    QString pdfFileName;  // the file offered when printing to a PDF file
};

// Remembers the folder of the last document, where the file dialogs start by default ("" forgets
// it).
void setLastDocumentFolder(const QString& folder);
// Where the file dialog of the request starts: the request's own folder, else the folder of the
// last document, else the user's documents folder (the home folder while that does not exist);
// never the program's working directory.
QString startFolderOf(const FileRequest& request);

// Installs Qt's own Chinese translations, so that the standard dialogs (file, printer, page
// set-up) speak Chinese. Once per run; false when the translations are not found.
bool installQtTranslations();

class Dialogs {
public:
    virtual ~Dialogs() = default;
    // A message box; the text is shown as plain text. Returns the button pressed (the
    // close box counts as Cancel, or as the only button where there is one).
    virtual Answer message(QWidget* parent, const QString& title, const QString& text, Icon icon,
                           Buttons buttons) = 0;
    // A file dialog; std::nullopt when cancelled.
    virtual std::optional<QString> file(QWidget* parent, const FileRequest& request) = 0;
    // The printer dialog on printer, preset to the request's orientation, without the choice
    // of a selection or a page range; printing to a PDF file is offered, preset to the
    // request's file. Returns the orientation chosen (the printer then holds the chosen
    // settings: a PDF file as its output file name); std::nullopt when cancelled.
    virtual std::optional<int> printer(QWidget* parent, QPrinter& printer, const PrinterRequest& request) = 0;

    // The dialogs in use: the real ones unless a test installed others.
    static Dialogs& current();
    // Installs replacement dialogs (tests); nullptr restores the real ones.
    static void install(std::unique_ptr<Dialogs> dialogs);
};

// Shortcut for Dialogs::current().message(...).
Answer msgBox(QWidget* parent, const QString& text, Icon icon = Icon::None, Buttons buttons = Buttons::Ok,
              const QString& title = QString());

// Converts a filter of the original form ("计算数据文件( *.qzd )|*.qzd") into the file dialog's
// form; patterns match without regard to letter case.
QString toQtFilter(const QString& filter);

// The real dialogs.
class WidgetDialogs : public Dialogs {
public:
    Answer message(QWidget* parent, const QString& title, const QString& text, Icon icon,
                   Buttons buttons) override;
    std::optional<QString> file(QWidget* parent, const FileRequest& request) override;
    std::optional<int> printer(QWidget* parent, QPrinter& printer, const PrinterRequest& request) override;
};

// Recording dialogs for tests: each call is recorded; answers are taken from the queue (or
// from a handler), else the default (the first button; a cancelled file dialog).
class ScriptedDialogs : public Dialogs {
public:
    struct Shown {
        QString title;
        QString text;
        Icon icon;
        Buttons buttons;
    };
    std::vector<Shown> messages;
    std::vector<FileRequest> fileRequests;
    std::vector<Answer> answers;                      // consumed front first
    std::vector<std::optional<QString>> fileAnswers;  // consumed front first
    std::function<Answer(const Shown&)> onMessage;    // used when answers is empty
    std::vector<int> printerRequests;                 // the preset orientation of each
    std::vector<QString> printerPdfNames;             // the PDF file offered by each
    std::vector<std::optional<int>> printerAnswers;   // consumed front first; else the preset
    // Consumed front first by each accepted printer dialog: print to this PDF file ("" to the
    // printer). Without one the printer keeps its output.
    std::vector<QString> pdfAnswers;

    Answer message(QWidget* parent, const QString& title, const QString& text, Icon icon,
                   Buttons buttons) override;
    std::optional<QString> file(QWidget* parent, const FileRequest& request) override;
    std::optional<int> printer(QWidget* parent, QPrinter& printer, const PrinterRequest& request) override;
};

}  // namespace kesta::ui
