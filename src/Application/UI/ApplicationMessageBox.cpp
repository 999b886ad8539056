/*
 * Asks the user a question in a modal box and returns the button chosen, or finds an answer
 * without a box in batch mode. The setters fill function-local statics that every later call
 * reads, so they apply to the whole program and should run before the boxes they are meant for.
 */
#include "Application/UI/ApplicationMessageBox.h"

#include "Application/Controller/ApplicationInstance.h"
#include "Logging/Controller/Logging.h"

#include <QPointer>
#include <QPushButton>

namespace
{
QString& DisplayName()
{
    static QString name = QStringLiteral("Trevalo");
    return name;
}

std::function<void(const QString&)>& HelpHandler()
{
    static std::function<void(const QString&)> handler;
    return handler;
}

QList<int>& QueuedAnswers()
{
    static QList<int> answers;
    return answers;
}
} // namespace

std::function<void(const QString&, const QString&)>& ShownHook()
{
    static std::function<void(const QString&, const QString&)> hook;
    return hook;
}

// Replaces what is still queued rather than adding to it; an empty list brings back the default
// answers.
void ApplicationMessageBox::QueueAnswers(const QList<int>& answers)
{
    QueuedAnswers() = answers;
}

void ApplicationMessageBox::SetShownHook(std::function<void(const QString& title, const QString& text)> hook)
{
    ShownHook() = std::move(hook);
}

void ApplicationMessageBox::SetHelpRequestHandler(std::function<void(const QString&)> handler)
{
    HelpHandler() = std::move(handler);
}

void ApplicationMessageBox::SetApplicationDisplayName(const QString& name)
{
    DisplayName() = name;
}

int ApplicationMessageBox::messageBox(kvDialogs::TrevaloMessageBox::Icons icon, QWidget* parent, const QString& title,
    const QString& text, kvDialogs::TrevaloMessageBox::StandardButtons buttons,
    kvDialogs::TrevaloMessageBox::StandardButton defaultButton, QStringList* customTexts,
    QList<QDialogButtonBox::ButtonRole>* customRoles, int* customIndex)
{
    if (ShownHook())
        ShownHook()(title, text);
    if (ApplicationInstance::IsBatchMode())
    {
        // Each box uses up one answer: with two queued, the third box falls through to its
        // default. The value is returned as it is, without a check that the box offers such a
        // button.
        if (!QueuedAnswers().isEmpty())
            return QueuedAnswers().takeFirst();
        // Nobody can answer: the default is the answer, and the log says so.
        Logging::LogDebug(QStringLiteral("Non-interactive mode: \"%1\" answered with its default button 0x%2: %3")
                              .arg(title, QString::number(unsigned(defaultButton), 16), text),
            __FILE__, __LINE__);
        return defaultButton;
    }

    QPointer<kvDialogs::TrevaloMessageBox> box =
        new kvDialogs::TrevaloMessageBox(DisplayName(), text, title, icon, buttons, parent);
    // The box shows what fits the screen; the log keeps the whole.
    if (box->IsTextCut())
    {
        Logging::Log(QStringLiteral("Info"),
            QStringLiteral("The box \"%1\" shows its text cut; the whole text: %2").arg(title, text), __FILE__,
            __LINE__);
    }
    QList<QAbstractButton*> customButtons;
    // If one of these conditions fails, the box opens with its standard buttons alone.
    if (customTexts && customRoles && customIndex && customTexts->size() == customRoles->size())
    {
        for (int i = 0; i < customTexts->size(); ++i)
        {
            // Appended in the order of customTexts, so a position in this list is also the
            // position reported to the caller.
            customButtons.append(box->AddButton(
                new QPushButton(customTexts->at(i)), customRoles->at(i), kvDialogs::TrevaloMessageBox::NoButton));
        }
    }
    // A help link opens its page while the box stays open.
    QObject::connect(box.data(), &kvDialogs::TrevaloMessageBox::helpRequested, box.data(), [](const QString& page) {
        if (HelpHandler())
            HelpHandler()(page);
    });
    box->SetDefaultButton(defaultButton);
    int result = box->exec();
    // The box can be destroyed while exec runs its event loop, for example along with its parent.
    // The QPointer is then null, and the box must be neither read nor deleted again.
    if (!box)
        return result;
    // Gives -1 for a standard button, which leaves *customIndex untouched. A click on the second
    // custom button gives 1, and the result becomes CustomButtonResult.
    const int clickedCustom = customButtons.indexOf(box->GetClickedButton());
    if (clickedCustom >= 0 && box->GetClickedButton())
    {
        *customIndex = clickedCustom;
        result = CustomButtonResult;
    }
    box->close();
    delete box;
    return result;
}
