/*
 * Builds a message box whose title and text start empty and are set once the masked entry field
 * and a spacer have been added below them.
 */
#include "Application/UI/PasswordDialog.h"

#include <QLineEdit>

namespace
{
// The gap between the entry field and the buttons.
constexpr int GapHeight = 30;
} // namespace

namespace Trevalo
{
PasswordDialog::PasswordDialog(const QString& appName, QWidget* parent)
    : kvDialogs::TrevaloMessageBox(appName, QString(), QString(), Question, Ok | Cancel, parent)
{
    setupUi();
    retranslateUi();
}

PasswordDialog::~PasswordDialog() = default;

void PasswordDialog::setupUi()
{
    // The dialog is the field's parent and deletes it, so m_password stays a plain pointer that
    // nobody here frees.
    m_password = new QLineEdit(this);
    m_password->setObjectName(QStringLiteral("passwordField"));
    m_password->setEchoMode(QLineEdit::Password);
    m_password->setProperty("customStyle", QStringLiteral("lineEditKelvonDefault"));
    addWidget(m_password, 0);
    auto* gap = new QWidget(this);
    gap->setMinimumHeight(GapHeight);
    addWidget(gap, 0);
    m_password->setFocus();
}

void PasswordDialog::retranslateUi()
{
    SetMessageTitle(tr("Password protection"));
    SetMessageText(tr("Your project file is protected. \n\nPlease enter your password to unlock:"));
}

QString PasswordDialog::password() const
{
    // The Password echo mode masks only what is shown; text() still gives the characters as typed.
    return m_password ? m_password->text() : QString();
}

QLineEdit* PasswordDialog::GetEntryField() const
{
    return m_password;
}
} // namespace Trevalo
