#include "Utility/UI/AppProgressDialog.h"

#include "Utility/UI/FocusReturn.h"
#include "Utility/UI/UiUtilities.h"

#include <QVariant>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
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
    SetupUi();
    resize(440, 150);
    setFixedSize(size());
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
    if (m_statusShown != m_statusText)
    {
        m_statusShown = m_statusText;
        UiUtilities::SetFittedPlainText(m_statusLabel, m_statusText, StatusLines);

        m_statusLabel->repaint();
    }
    m_okButton->setVisible(m_okVisible);
    m_okButton->setEnabled(m_okEnabled);
    m_cancelButton->setVisible(m_cancellable && !m_okVisible);
    if (m_value != m_progressBar->value() && m_value >= m_minimum && m_value <= m_maximum)
        m_progressBar->setValue(m_value);
    if (m_value == m_maximum && !m_okVisible)
        m_visible = false;
    if (m_visible != m_shown)
    {
        if (m_visible)
            show();
        else
            close();
        m_shown = m_visible;
    }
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
    m_cancelButton->setEnabled(false);
}

void AppProgressDialog::hideEvent(QHideEvent* event)
{
    QDialog::hideEvent(event);
    emit Hidden();
}

void AppProgressDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier || m_okVisible)
    {
        QDialog::keyPressEvent(event);
        return;
    }
    if (m_cancellable)
        OnCancelButtonClicked();
    event->accept();
}
