#pragma once

#include "Utility/UI/TrevaloMessageBox.h"

class QLineEdit;

namespace Trevalo
{
// The question for the password of a protected project: a masked entry
// field, OK and Cancel. It only collects the text; the caller checks it.
// exec() returns the clicked standard button (OK or Cancel; Escape and
// the window's close button give Cancel).
class PasswordDialog : public kvDialogs::TrevaloMessageBox
{
    Q_OBJECT

public:
    // appName only names the box's quit button, which this box has not.
    PasswordDialog(const QString& appName, QWidget* parent);
    ~PasswordDialog() override;

    // As entered, blanks included; empty without an entry field.
    QString password() const;
    QLineEdit* GetEntryField() const;

private:
    void setupUi();
    void retranslateUi();

    QLineEdit* m_password = nullptr;
};
} // namespace Trevalo
