/*
 * Shows the progress of a running job and lets the user cancel it. The constructor builds the
 * widgets, fills in the texts and, outside the caller mode, shows the dialog at once. Progress
 * arrives by two paths: setValue, which accepts the dialog at the maximum, and onProgressUpdate,
 * which also changes the status and leaves the dialog open at the maximum. The progress bar itself
 * stores range and value, while m_busy and m_mode decide which updates count. Both ways of
 * cancelling set m_wasCanceled before they emit canceled, so a directly connected slot already
 * sees it.
 */
#include "Application/UI/ProgressDialog.h"

#include "Utility/UI/FocusReturn.h"
#include "Utility/UI/UiUtilities.h"

#include <QCoreApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVariant>
#include <QVBoxLayout>

namespace
{
constexpr int DialogWidth = 450;
constexpr int DialogHeight = 200;
// The lines of the status the dialog has room for.
constexpr int StatusLines = 4;
} // namespace

namespace WebUpdateNamespace
{
ProgressDialog::ProgressDialog(ProgressDialogMode mode, const QString& title, QWidget* parent)
    : ProgressDialog(mode, title, QString(), 0, 100, parent)
{
}

ProgressDialog::ProgressDialog(ProgressDialogMode mode, const QString& title, const QString& cancelButtonText,
    int minimum, int maximum, QWidget* parent)
    : kvDialogs::Dialog(DialogWidth, DialogHeight, /*showButtonBar=*/true, /*showTitleBar=*/false,
        /*frameless=*/false, false, /*fixedSize=*/true, parent),
      m_mode(mode)
{
    setObjectName(QStringLiteral("ProgressDialog"));
    // Installed before the first show, which may come below.
    FocusReturn::Install(this);
    // The order matters: retranslateUi returns early without the button, and it writes the
    // standard "Cancel", so a caller's own text has to be set after it.
    setupUi(minimum, maximum);
    retranslateUi();
    setDialogTitle(title);
    setWindowTitle(title);
    if (!cancelButtonText.isEmpty())
        setCancelButtonText(cancelButtonText);
    if (m_mode != ProgressDialogModeCaller)
    {
        // Qt applies a change of modality when a window is shown, so this has to come before show.
        setModal(true);
        show();
    }
}

void ProgressDialog::setupUi(int minimum, int maximum)
{
    auto* layout = new QVBoxLayout;
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("labelStatus"));
    m_status->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
    m_status->setWordWrap(true);
    // The status names what is downloaded, as the server names it.
    m_status->setTextFormat(Qt::PlainText);
    m_progressBar = new QProgressBar;
    m_progressBar->setObjectName(QStringLiteral("progressBar"));
    m_progressBar->setRange(minimum, maximum);
    // A new bar holds a value below its minimum. Starting at the minimum makes value() report it
    // and keeps the -1 test in setValue for a bar that was reset.
    m_progressBar->setValue(minimum);
    m_progressBar->setTextVisible(true);
    m_progressBar->setOrientation(Qt::Horizontal);
    m_progressBar->setProperty("customStyle", QStringLiteral("progressBarKelvonDefault"));
    layout->addWidget(m_status);
    layout->addWidget(m_progressBar);
    m_cancel = new QPushButton;
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    addButton(m_cancel, QDialogButtonBox::RejectRole);
    connect(m_cancel, &QPushButton::clicked, this, &ProgressDialog::OnCancelClicked);
    setContentLayout(layout);
}

// Calling this again replaces a text set through setCancelButtonText.
void ProgressDialog::retranslateUi()
{
    if (!m_cancel)
        return;
    m_cancel->setText(tr("Cancel"));
    m_cancel->setToolTip(tr("Close the dialog without saving changes"));
}

void ProgressDialog::setStatusText(const QString& text)
{
    if (m_status)
        UiUtilities::SetFittedPlainText(m_status, text, StatusLines);
}

void ProgressDialog::setCancelButtonText(const QString& text)
{
    if (m_cancel)
        m_cancel->setText(text);
}

void ProgressDialog::setCancelButtonEnabled(bool enabled)
{
    if (m_cancel)
        m_cancel->setEnabled(enabled);
}

void ProgressDialog::setMinimum(int minimum)
{
    m_progressBar->setMinimum(minimum);
}

void ProgressDialog::setMaximum(int maximum)
{
    // A busy bar: Qt shows a range of 0 to 0 as running without a value.
    m_busy = maximum < 0;
    if (m_busy)
        m_progressBar->setRange(0, 0);
    else
        m_progressBar->setMaximum(maximum);
}

void ProgressDialog::setValue(int value)
{
    if (value == m_progressBar->value())
        return;
    // With a minimum of 0, QProgressBar::reset leaves the value at -1. A late setValue(100) on a
    // range of 0 to 100 then ends here instead of accepting a dialog that was already reset.
    if (m_progressBar->value() == -1 && value == m_progressBar->maximum())
        return;
    if (m_busy)
        return;
    if (value >= m_progressBar->maximum())
    {
        accept();
        return;
    }
    if (value > m_progressBar->minimum())
    {
        m_progressBar->setValue(value);
        // A modal dialog's caller may be working in a loop on this thread. Handling events here
        // repaints the bar and lets a click on Cancel through, so wasCanceled can change during
        // this call.
        if (isModal())
            QCoreApplication::processEvents();
    }
}

int ProgressDialog::value() const
{
    return m_progressBar->value();
}

int ProgressDialog::minimum() const
{
    return m_progressBar->minimum();
}

int ProgressDialog::maximum() const
{
    return m_progressBar->maximum();
}

QString ProgressDialog::cancelButtonText() const
{
    return m_cancel ? m_cancel->text() : QString();
}

bool ProgressDialog::cancelButtonIsEnabled() const
{
    return m_cancel && m_cancel->isEnabled();
}

// Switching to the caller mode makes onProgressUpdate drop updates that still arrive. The cancel
// button stays disabled until setCancelButtonEnabled(true).
void ProgressDialog::reset()
{
    m_progressBar->reset();
    setCancelButtonEnabled(false);
    setStatusText(QString());
    m_mode = ProgressDialogModeCaller;
}

void ProgressDialog::cancel()
{
    m_wasCanceled = true;
    emit canceled();
    reset();
    close();
}

void ProgressDialog::onProgressUpdate(const QString& msg, int percent)
{
    // With a range of 0 to 100, 101 is dropped together with its message, 0 changes just the
    // status, and 100 fills the bar without closing the dialog.
    if (m_mode == ProgressDialogModeCaller || percent < m_progressBar->minimum() || percent > m_progressBar->maximum())
        return;
    setStatusText(msg);
    if (percent > m_progressBar->minimum())
        m_progressBar->setValue(percent);
}

int ProgressDialog::exec()
{
    if (m_mode != ProgressDialogModeCaller && m_progressBar->value() > m_progressBar->maximum())
        return QDialog::Accepted;
    return kvDialogs::Dialog::exec();
}

void ProgressDialog::OnCancelClicked(bool)
{
    m_wasCanceled = true;
    emit canceled();
    setCancelButtonEnabled(false);
    close();
}
} // namespace WebUpdateNamespace
