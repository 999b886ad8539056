#include "Application/UI/ApplicationUpdateDialog.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVariant>

namespace
{
constexpr int DialogWidth = 400;
constexpr int DialogHeight = 230;
constexpr int GapRow = 2;
constexpr int GapHeight = 80;
constexpr int GapHeightWithNote = 20;

QLabel* StyledLabel(const char* name)
{
    auto* label = new QLabel;
    label->setObjectName(QLatin1String(name));
    label->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
    label->setWordWrap(true);
    // Versions and the note come from the update server: text, never markup.
    label->setTextFormat(Qt::PlainText);
    return label;
}
} // namespace

namespace WebUpdateNamespace
{
ApplicationUpdateDialog::ApplicationUpdateDialog(QWidget* parent)
    : kvDialogs::Dialog(DialogWidth, DialogHeight, /*showButtonBar=*/true, /*showTitleBar=*/false,
        /*frameless=*/false, false, /*fixedSize=*/true, parent)
{
    setObjectName(QStringLiteral("ApplicationUpdateDialog"));
    m_layout = new QGridLayout;
    m_text = StyledLabel("labelText");
    m_informativeText = StyledLabel("labelInformativeText");
    m_detailedText = StyledLabel("labelDetailedText");
    m_now = new QPushButton;
    m_now->setObjectName(QStringLiteral("pushButtonNow"));
    m_releaseNotes = new QPushButton;
    m_releaseNotes->setObjectName(QStringLiteral("pushButtonReleaseNotes"));
    m_cancel = new QPushButton;
    m_cancel->setObjectName(QStringLiteral("pushButtonCancel"));
    for (QPushButton* button : {m_now, m_releaseNotes, m_cancel})
        button->setAutoDefault(false);
    m_now->setDefault(true);
    addButton(m_now, QDialogButtonBox::AcceptRole);
    addButton(m_releaseNotes, QDialogButtonBox::ActionRole);
    addButton(m_cancel, QDialogButtonBox::RejectRole);
    m_now->setFocus();
    m_layout->addWidget(m_text, 0, 0);
    m_layout->addWidget(m_informativeText, 1, 0);
    m_layout->setRowMinimumHeight(GapRow, GapHeight);
    m_layout->addWidget(m_detailedText, 3, 0);
    retranslateUI();
    m_detailedText->hide();
    setContentLayout(m_layout);
    connect(m_now, &QPushButton::clicked, this, &ApplicationUpdateDialog::OnNowClicked);
    connect(m_releaseNotes, &QPushButton::clicked, this, &ApplicationUpdateDialog::OnReleaseNotesClicked);
    connect(m_cancel, &QPushButton::clicked, this, &ApplicationUpdateDialog::OnCancelClicked);
    connect(this, &kvDialogs::Dialog::helpRequested, this, &ApplicationUpdateDialog::OnHelpClicked);
}

void ApplicationUpdateDialog::retranslateUI()
{
    m_now->setText(tr("Now"));
    m_releaseNotes->setText(tr("Rel. notes"));
    m_cancel->setText(tr("Cancel"));
    m_now->setToolTip(tr("Close the dialog and start the download. Then update the application and restart it."));
    m_releaseNotes->setToolTip(tr("Download and open the release notes"));
    m_cancel->setToolTip(tr("Close the dialog without updating the application"));
}

void ApplicationUpdateDialog::setDialogText(const QString& text)
{
    m_text->setText(text);
}

void ApplicationUpdateDialog::setDialogInformativeText(const QString& text)
{
    m_informativeText->setText(text);
}

void ApplicationUpdateDialog::setDialogDetailedText(const QString& text)
{
    if (text.isEmpty())
        return;
    m_detailedText->setText(tr("Note: ") + text);
    m_detailedText->show();
    m_layout->setRowMinimumHeight(GapRow, GapHeightWithNote);
    adjustSize();
}

void ApplicationUpdateDialog::OnNowClicked()
{
    close();
    emit nowClicked();
}

void ApplicationUpdateDialog::OnLaterClicked()
{
    emit laterClicked();
    close();
}

void ApplicationUpdateDialog::OnReleaseNotesClicked()
{
    emit releaseNotesClicked();
}

void ApplicationUpdateDialog::OnCancelClicked()
{
    emit cancelClicked();
    close();
}

void ApplicationUpdateDialog::OnHelpClicked()
{
    emit helpRequested(QString());
}
} // namespace WebUpdateNamespace
