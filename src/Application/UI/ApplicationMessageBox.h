#pragma once

#include "Utility/UI/TrevaloMessageBox.h"

#include <QDialogButtonBox>
#include <QList>
#include <QStringList>

#include <functional>

// The program's one entry for messages, questions and warnings. It shows
// the styled message box modally; in the non-interactive mode nothing is
// shown and the default button is the answer.
class ApplicationMessageBox
{
public:
    // Result of a click on a custom button (the value of the Quit button);
    // the button's position in customTexts then goes to *customIndex.
    static constexpr int CustomButtonResult = Trevalo::MessageBoxValues::CustomButtonResult;

    // Custom buttons are added only when all three custom arguments are
    // given and both lists have the same length.
    static int messageBox(kvDialogs::TrevaloMessageBox::Icons icon, QWidget* parent, const QString& title,
        const QString& text, kvDialogs::TrevaloMessageBox::StandardButtons buttons,
        kvDialogs::TrevaloMessageBox::StandardButton defaultButton, QStringList* customTexts = nullptr,
        QList<QDialogButtonBox::ButtonRole>* customRoles = nullptr, int* customIndex = nullptr);

    // Receives the page of a help link clicked in a box (the application
    // shows it in the help viewer); none by default.
    static void SetHelpRequestHandler(std::function<void(const QString&)> handler);

    // The name the boxes carry (the Quit caption), "Trevalo" until set.
    static void SetApplicationDisplayName(const QString& name);

    // Called with the title and text of every box the program asks to be
    // shown, in the non-interactive mode too (where none shows), so that a
    // test sees which boxes a path brings; none by default.
    static void SetShownHook(std::function<void(const QString& title, const QString& text)> hook);
    // In the non-interactive mode, the answers of the next boxes, first to
    // last, in the place of their default buttons (a test answers a
    // question as a user would); empty by default.
    static void QueueAnswers(const QList<int>& answers);
};
