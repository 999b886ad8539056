/*
 * Builds the fixed-size dialog that offers an update: up to three texts in a one-column grid above
 * three buttons. The constructor makes everything with the note hidden; the setters then fill the
 * labels, each text cut to its room by SetFittedText, and a note makes the gap row shrink to win
 * space. Clicks are passed on as signals, so the code that opened the dialog decides what follows.
 */
#include "Application/UI/ApplicationUpdateDialog.h"

#include "Logging/Controller/Logging.h"
#include "Utility/UI/UiUtilities.h"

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
// The note takes its room from the gap: going from 80 to 20 frees 60 pixels in a dialog whose size
// is fixed.
constexpr int GapHeightWithNote = 20;
// The texts' width inside the dialog's margins, and their lines: the
// offer and its versions two each, the note what is left above the
// buttons.
constexpr int TextWidth = DialogWidth - 40;
constexpr int OfferLines = 2;
constexpr int NoteLines = 4;

// The server's versions and note within their room; the log keeps them
// whole.
void SetFittedText(QLabel* label, const QString& text, int lines)
{
    // Polishing applies the style sheet's font first; measured before that, the text would be
    // fitted to another font than the one it is drawn in.
    label->ensurePolished();
    const QFontMetrics metrics = label->fontMetrics();
    // The room is 360 pixels wide and the given number of lines high: at a line spacing of 16, two
    // lines make a box of 360 by 32.
    const QString shown = UiUtilities::FittedPlainText(text, metrics, QSize(TextWidth, lines * metrics.lineSpacing()));
    if (shown != text)
    {
        Logging::Log(QStringLiteral("Info"),
            QStringLiteral("The update offer shows a text cut; the whole text: %1").arg(text), __FILE__, __LINE__);
    }
    label->setText(shown);
}

QLabel* StyledLabel(const char* name)
{
    // Made without a parent; the label gets one when the layout holding it is installed in a
    // widget.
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
    // Push buttons in a dialog are auto-default, so whichever has the focus would take the Enter
    // key. With that off, Enter goes to the default button, Now, even while another button has the
    // focus.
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
    // Needs the three buttons to exist already. It sets only their texts and tool tips; the labels
    // get theirs from the setters.
    retranslateUI();
    // A hidden label takes no room in the grid, so without a note only the high gap row lies below
    // the versions.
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
    SetFittedText(m_text, text, OfferLines);
}

void ApplicationUpdateDialog::setDialogInformativeText(const QString& text)
{
    SetFittedText(m_informativeText, text, OfferLines);
}

void ApplicationUpdateDialog::setDialogDetailedText(const QString& text)
{
    // Returns before anything is touched, so a note set earlier stays visible.
    if (text.isEmpty())
        return;
    // The prefix is joined on before the fitting, so it counts towards the four lines.
    SetFittedText(m_detailedText, tr("Note: ") + text, NoteLines);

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
    // Does not close the dialog: the user can read the notes and still choose between Now and
    // Cancel.
    emit releaseNotesClicked();
}

void ApplicationUpdateDialog::OnCancelClicked()
{
    emit cancelClicked();
    close();
}

void ApplicationUpdateDialog::OnHelpClicked()
{
    // The base class has a signal of the same name; it is passed on here as this class's own, with
    // an empty anchor.
    emit helpRequested(QString());
}
} // namespace WebUpdateNamespace
