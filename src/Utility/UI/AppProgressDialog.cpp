/*
 * Keeps a modal progress window in step with work that holds the GUI thread. Callers store a
 * status and then report progress; the report ends in Update, which brings label, buttons, bar and
 * visibility in line with the stored members and then lets pending events run. Presses of Cancel
 * can arrive in that event run, so the flag is worth reading after a report. A refused key is
 * stored and takes the same way through Update to the label.
 */
#include "Utility/UI/AppProgressDialog.h"

#include "Utility/UI/FocusReturn.h"
#include "Utility/UI/UiUtilities.h"

#include <QVariant>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

namespace
{
// The lines of the status the window has room for.
constexpr int StatusLines = 3;
} // namespace

AppProgressDialog::AppProgressDialog(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setModal(true);
    setWindowTitle(QCoreApplication::applicationName());
    // The widgets must exist before a setter runs, as SetCancellable and Update use them directly.
    SetupUi();
    resize(440, 150);
    setFixedSize(size());
    // Setting window flags hides a window already on screen, so this comes before the first show.
    setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::CustomizeWindowHint);
    FocusReturn::Install(this);
}

void AppProgressDialog::SetupUi()
{
    setProperty("customStyle", QStringLiteral("widgetKelvonDialogFraming"));

    auto* content = new QWidget(this);
    content->setProperty("customStyle", QStringLiteral("widgetKelvonDefault"));
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(10, 10, 10, 10);

    m_statusLabel = new QLabel(m_statusText, content);
    // The status names files as they are named ("Reading project '%1'...").
    m_statusLabel->setTextFormat(Qt::PlainText);
    m_statusLabel->setWordWrap(true);
    m_statusLabel->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
    contentLayout->addWidget(m_statusLabel);

    m_progressBar = new QProgressBar(content);
    m_progressBar->setRange(m_minimum, m_maximum);
    m_progressBar->setValue(m_minimum);
    m_progressBar->setTextVisible(true);
    m_progressBar->setOrientation(Qt::Horizontal);
    m_progressBar->setProperty("customStyle", QStringLiteral("progressBarKelvonDefault"));
    contentLayout->addWidget(m_progressBar);

    auto* bottom = new QWidget(this);
    bottom->setProperty("customStyle", QStringLiteral("widgetKelvonDialogFraming"));
    bottom->setFixedHeight(37);
    auto* bottomLayout = new QHBoxLayout(bottom);
    bottomLayout->setContentsMargins(0, 0, 5, 0);
    bottomLayout->setAlignment(Qt::AlignRight);
    m_okButton = new QPushButton(QStringLiteral("Ok"), bottom);
    m_okButton->setProperty("customStyle", QStringLiteral("buttonKelvonDefault"));
    m_okButton->setMinimumSize(120, 24);
    m_okButton->setVisible(m_okVisible);
    bottomLayout->addWidget(m_okButton);
    connect(m_okButton, &QPushButton::clicked, this, &AppProgressDialog::OnOkButtonClicked);
    m_cancelButton = new QPushButton(tr("Cancel"), bottom);
    m_cancelButton->setProperty("customStyle", QStringLiteral("buttonKelvonDefault"));
    m_cancelButton->setMinimumSize(120, 24);
    m_cancelButton->setVisible(false);
    bottomLayout->addWidget(m_cancelButton);
    connect(m_cancelButton, &QPushButton::clicked, this, &AppProgressDialog::OnCancelButtonClicked);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 0);
    layout->addWidget(content);
    layout->addWidget(bottom);
}

void AppProgressDialog::SetStatusText(const QString& text)
{
    m_statusText = text;
    m_refusedKey.clear();
}

void AppProgressDialog::SetProgressInformation(
    int minimum, int maximum, int value, bool visible, bool okVisible, bool okEnabled)
{
    m_minimum = minimum;
    m_maximum = maximum;
    m_value = value;
    m_visible = visible;
    m_okVisible = okVisible;
    m_okEnabled = okEnabled;
    Update();
}

void AppProgressDialog::SetCancellable(bool cancellable)
{
    m_cancellable = cancellable;
    // A press of Cancel also disables the button, so a new operation has to undo both.
    m_cancelled = false;
    m_cancelButton->setEnabled(true);
    m_cancelButton->setVisible(cancellable && !m_okVisible);
}

bool AppProgressDialog::IsCancelled() const
{
    return m_cancelled;
}

void AppProgressDialog::Update()
{
    // With the status "Saving" and Ctrl+Z refused, the label gets "Saving" and, on a second line,
    // "Ctrl+Z was not taken: ...".
    const QString status = m_refusedKey.isEmpty() ? m_statusText
                                                  : m_statusText + QLatin1Char('\n')
            + tr("%1 was not taken: keys wait for the end of this operation.").arg(m_refusedKey);
    if (m_statusShown != status)
    {
        m_statusShown = status;
        UiUtilities::SetFittedPlainText(m_statusLabel, status, StatusLines);

        // While the work holds the thread, a plain update() would wait for the event loop;
        // repaint() draws the new text now.
        m_statusLabel->repaint();
    }
    m_okButton->setVisible(m_okVisible);
    m_okButton->setEnabled(m_okEnabled);
    m_cancelButton->setVisible(m_cancellable && !m_okVisible);
    // A value outside the bounds leaves the bar as it is: with 0 to 100 and the bar at 40, a value
    // of 150 keeps it at 40.
    if (m_value != m_progressBar->value() && m_value >= m_minimum && m_value <= m_maximum)
        m_progressBar->setValue(m_value);
    // This has to come before the comparison below: 100 of 100 without Ok closes the window in
    // this same call, even if the caller passed visible as true. With Ok shown, the window stays
    // for the user to close.
    if (m_value == m_maximum && !m_okVisible)
        m_visible = false;
    if (m_visible != m_shown)
    {
        if (m_visible)
            show();
        else
            close();
        m_shown = m_visible;
        // A key refused during one operation is not told in the next.
        if (!m_visible)
            m_refusedKey.clear();
    }
    // Slots and key handlers can run in here, and a refused key calls Update again, so the members
    // may have changed when this returns.
    QCoreApplication::processEvents();
}

void AppProgressDialog::OnOkButtonClicked()
{
    close();
}

void AppProgressDialog::OnCancelButtonClicked()
{
    // The operation stops where it next asks; the window closes with it.
    m_cancelled = true;
    // The greyed button shows that the press was taken, and it stays so until SetCancellable.
    m_cancelButton->setEnabled(false);
}

void AppProgressDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    emit Hidden();
}

void AppProgressDialog::keyPressEvent(QKeyEvent* event)
{
    const bool escape = event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier;
    if (m_okVisible || !m_shown)
    {
        QDialog::keyPressEvent(event);
        return;
    }
    if (escape && m_cancellable)
    {
        OnCancelButtonClicked();
        event->accept();
        return;
    }
    // A plain Escape that gets this far has nothing to cancel; QDialog would close the window on
    // it, so it is kept from the base class.
    if (!escape)
    {
        // Return presses the Cancel it has the focus on.
        QDialog::keyPressEvent(event);
        if (event->isAccepted())
            return;
    }
    // Accepted before the exit below, so modifiers and repeats end here too.
    event->accept();
    // The window holds the keyboard while the operation runs: a key meant
    // for the window behind it (Ctrl+Z for the step that runs) is told as
    // not taken rather than dropped without a word. A modifier alone is no
    // key yet.
    const int key = event->key();
    // A key held down is named once, at its first press.
    if (key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt || key == Qt::Key_Meta
        || key == Qt::Key_AltGr || key == Qt::Key_unknown || event->isAutoRepeat())
        return;
    m_refusedKey = QKeySequence(int(event->modifiers()) | key).toString(QKeySequence::NativeText);
    Update();
}
