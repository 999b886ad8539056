/*
 * Builds a dialog from three stacked frames: an icon beside a text, content added by the caller,
 * and a button box. The constructor creates the widgets first, then sets icon, text format, text,
 * title and buttons, which rely on them. The map from push button to id ties the buttons to the
 * rest: a click, the cancel key and closing the window each record a selected button and end the
 * dialog with its id as the result. Links in the text go either to a help signal or to the
 * desktop.
 */
#include "Utility/UI/TrevaloMessageBox.h"

#include "Utility/UI/LinkLabel.h"
#include "Utility/UI/UiUtilities.h"

#include <QVariant>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QUrl>
#include <QVBoxLayout>

namespace kvDialogs
{
namespace
{
// Passed to QDialog at construction; FinishConstruction later reads them back and adds to them.
constexpr Qt::WindowFlags boxWindowFlags = Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
constexpr int iconSize = 32;
// A caption at least this wide in the button's font widens its button.
constexpr int wideCaptionWidth = 61;
// The text's widest line, and the room the box keeps beside and below its
// text on the screen (its frame, the icon, the buttons and the title bar).
constexpr int widestText = 720;
constexpr int roomBesideText = 120;
// Together with roomBesideText this bounds the text in SetMessageText: an available screen area of
// 1920 x 1040 gives 720 x 820, since 1920 - 120 exceeds widestText and 1040 - 220 is 820.
constexpr int roomBelowText = 220;

// One standard button. The caption stays untranslated here, as QT_TRANSLATE_NOOP merely marks it;
// SetStandardButtons passes it to tr, whose context has to match the one named in the table. An id
// missing from the table gets no button there and does not count as known in IsKnownButtonId.
struct StandardButtonEntry
{
    TrevaloMessageBox::StandardButton id;
    const char* caption;
    QDialogButtonBox::ButtonRole role;
};

// In the order in which SetStandardButtons creates the buttons.
const StandardButtonEntry standardButtons[] = {
    {TrevaloMessageBox::Ok, QT_TRANSLATE_NOOP("kvDialogs::TrevaloMessageBox", "OK"), QDialogButtonBox::AcceptRole},
    {TrevaloMessageBox::Open, QT_TRANSLATE_NOOP("kvDialogs::TrevaloMessageBox", "Open"), QDialogButtonBox::AcceptRole},
    {TrevaloMessageBox::Save, QT_TRANSLATE_NOOP("kvDialogs::TrevaloMessageBox", "Save"), QDialogButtonBox::AcceptRole},
    {TrevaloMessageBox::Cancel, QT_TRANSLATE_NOOP("kvDialogs::TrevaloMessageBox", "Cancel"),
        QDialogButtonBox::RejectRole},
    {TrevaloMessageBox::Close, QT_TRANSLATE_NOOP("kvDialogs::TrevaloMessageBox", "Close"),
        QDialogButtonBox::RejectRole},
    {TrevaloMessageBox::Discard, QT_TRANSLATE_NOOP("kvDialogs::TrevaloMessageBox", "Discard"),
        QDialogButtonBox::DestructiveRole},
    {TrevaloMessageBox::Apply, QT_TRANSLATE_NOOP("kvDialogs::TrevaloMessageBox", "Apply"), QDialogButtonBox::ApplyRole},
    {TrevaloMessageBox::Reset, QT_TRANSLATE_NOOP("kvDialogs::TrevaloMessageBox", "Reset"), QDialogButtonBox::ResetRole},
    {TrevaloMessageBox::RestoreDefaults, QT_TRANSLATE_NOOP("kvDialogs::TrevaloMessageBox", "Restore defaults"),
        QDialogButtonBox::ResetRole},
    {TrevaloMessageBox::Help, QT_TRANSLATE_NOOP("kvDialogs::TrevaloMessageBox", "Help"), QDialogButtonBox::HelpRole},
    {TrevaloMessageBox::SaveAll, QT_TRANSLATE_NOOP("kvDialogs::TrevaloMessageBox", "Save all"),
        QDialogButtonBox::AcceptRole},
    {TrevaloMessageBox::Yes, QT_TRANSLATE_NOOP("kvDialogs::TrevaloMessageBox", "Yes"), QDialogButtonBox::YesRole},
    {TrevaloMessageBox::YesToAll, QT_TRANSLATE_NOOP("kvDialogs::TrevaloMessageBox", "Yes to all"),
        QDialogButtonBox::YesRole},
    {TrevaloMessageBox::No, QT_TRANSLATE_NOOP("kvDialogs::TrevaloMessageBox", "No"), QDialogButtonBox::NoRole},
    {TrevaloMessageBox::NoToAll, QT_TRANSLATE_NOOP("kvDialogs::TrevaloMessageBox", "No to all"),
        QDialogButtonBox::NoRole},
    {TrevaloMessageBox::Abort, QT_TRANSLATE_NOOP("kvDialogs::TrevaloMessageBox", "Abort"),
        QDialogButtonBox::RejectRole},
    {TrevaloMessageBox::Retry, QT_TRANSLATE_NOOP("kvDialogs::TrevaloMessageBox", "Retry"),
        QDialogButtonBox::AcceptRole},
    {TrevaloMessageBox::Ignore, QT_TRANSLATE_NOOP("kvDialogs::TrevaloMessageBox", "Ignore"),
        QDialogButtonBox::AcceptRole},
    {TrevaloMessageBox::Quit, QT_TRANSLATE_NOOP("kvDialogs::TrevaloMessageBox", "Quit %1"),
        QDialogButtonBox::RejectRole},
    {TrevaloMessageBox::Overwrite, QT_TRANSLATE_NOOP("kvDialogs::TrevaloMessageBox", "Overwrite"),
        QDialogButtonBox::AcceptRole},
    {TrevaloMessageBox::SaveAs, QT_TRANSLATE_NOOP("kvDialogs::TrevaloMessageBox", "Save as..."),
        QDialogButtonBox::AcceptRole},
};

struct IconEntry
{
    TrevaloMessageBox::Icon icon;
    const char* path;
};

// Order matters: SetIcon takes the first row whose flag is set, so Logo wins over Critical when
// both are given.
const IconEntry icons[] = {{TrevaloMessageBox::Logo, ":/Resources/kelvonLogo.svg"},
    {TrevaloMessageBox::Critical, ":/Resources/kelvonStatusCritical.svg"},
    {TrevaloMessageBox::Information, ":/Resources/kelvonStatusInformation.svg"},
    {TrevaloMessageBox::Question, ":/Resources/kelvonStatusQuestion.svg"},
    {TrevaloMessageBox::Warning, ":/Resources/kelvonStatusWarning.svg"}};
} // namespace

TrevaloMessageBox::TrevaloMessageBox(const QString& applicationName, const QString& text, const QString& title,
    Icons icon, StandardButtons buttons, QWidget* parent)
    : QDialog(parent, boxWindowFlags), m_applicationName(applicationName)
{
    SetupMessageBox();
    SetIcon(icon);
    // Names, reasons and file names from outside reach the box inside its
    // text: only a caller that built the HTML itself gets it rendered.
    m_textLabel->setTextFormat(icon.testFlag(RichText) ? Qt::RichText : Qt::PlainText);
    // Has to follow the text format, which decides whether the text is fitted to the screen and
    // whether its links can be reached by keyboard.
    SetMessageText(text);
    SetMessageTitle(title);
    SetStandardButtons(buttons);
    FinishConstruction();
}

// Starts with an OK button and no text. SetStandardButtons adds to the buttons present, so the OK
// button stays when others are set later.
TrevaloMessageBox::TrevaloMessageBox(const QString& applicationName, QWidget* parent)
    : TrevaloMessageBox(applicationName, QString(), QString(), NoIcon, Ok, parent)
{
}

TrevaloMessageBox::~TrevaloMessageBox()
{
    // Deleting the layout takes it off its frame, so the frame does not delete it again. Widgets
    // placed in it are children of the frame and go with that.
    delete m_customContentLayout;
}

// Runs last in the constructor: it needs the layout that SetupMessageBox installs, and
// setWindowFlags hides a window that is already on screen.
void TrevaloMessageBox::FinishConstruction()
{
    // The box keeps to its layout's size hint: it grows and shrinks with its text and custom
    // content, and the user cannot resize it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // CustomizeWindowHint turns off the platform's default title bar hints, leaving those named in
    // the flags.
    setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::CustomizeWindowHint);
}

void TrevaloMessageBox::SetupMessageBox()
{
    setProperty("customStyle", QStringLiteral("dialogKelvonDefault"));

    m_iconLabel = new QLabel(this);
    m_textLabel = new LinkLabel(this);
    m_textLabel->setWordWrap(true);
    m_textLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    // With external links opened by the label itself, linkActivated would not be emitted and
    // OnContentLinkActivated could not sort help links from the others.
    m_textLabel->setOpenExternalLinks(false);
    m_textLabel->setProperty("customStyle", QStringLiteral("labelKelvonDefault"));
    connect(m_textLabel, &QLabel::linkActivated, this, &TrevaloMessageBox::OnContentLinkActivated);

    auto* textFrame = new QFrame(this);
    textFrame->setProperty("customStyle", QStringLiteral("frameKelvonDialogContent"));
    textFrame->setMinimumSize(350, 100);
    auto* textLayout = new QHBoxLayout(textFrame);
    textLayout->addWidget(m_iconLabel);
    textLayout->addWidget(m_textLabel);
    textLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    textLayout->setContentsMargins(2, 10, 10, 10);

    auto* customFrame = new QFrame(this);
    customFrame->setProperty("customStyle", QStringLiteral("frameKelvonDialogContent"));
    m_customContentLayout = new QVBoxLayout(customFrame);
    m_customContentLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // No margin above or below, so the margins add no height while there is no custom content.
    m_customContentLayout->setContentsMargins(40, 0, 10, 0);

    m_buttonBox = new QDialogButtonBox(this);
    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &TrevaloMessageBox::OnDialogButtonBoxClicked);
    auto* buttonFrame = new QFrame(this);
    buttonFrame->setProperty("customStyle", QStringLiteral("frameKelvonButtonBox"));
    auto* buttonLayout = new QHBoxLayout(buttonFrame);
    buttonLayout->addWidget(m_buttonBox);

    auto* boxLayout = new QVBoxLayout();
    boxLayout->addWidget(textFrame);
    boxLayout->addWidget(customFrame);
    boxLayout->addWidget(buttonFrame);
    boxLayout->setSpacing(0);
    boxLayout->setContentsMargins(2, 2, 2, 0);
    QDialog::setLayout(boxLayout);
}

void TrevaloMessageBox::SetIcon(Icons icon)
{
    for (const IconEntry& entry : icons)
    {
        if (icon.testFlag(entry.icon))
        {
            m_iconLabel->setPixmap(QIcon(QString::fromLatin1(entry.path)).pixmap(iconSize, iconSize));
            return;
        }
    }
    // No icon flag matched: a null pixmap also clears an icon set earlier.
    m_iconLabel->setPixmap(QPixmap());
}

void TrevaloMessageBox::SetMessageTitle(const QString& title)
{
    setWindowTitle(title.isEmpty() ? tr("Message") : title);
}

QString TrevaloMessageBox::GetMessageTitle() const
{
    return windowTitle();
}

void TrevaloMessageBox::SetMessageText(const QString& text)
{
    // The parent's screen is preferred, since the box is to fit where its parent is shown; without
    // a parent the primary screen counts.
    const QRect screen =
        (parentWidget() && parentWidget()->screen() ? parentWidget()->screen() : QGuiApplication::primaryScreen())
            ->availableGeometry();
    // Wide screens are capped at widestText and narrow ones held at 200: an available width of 800
    // gives 680, one of 300 gives 200 rather than 180.
    const int width = qMax(200, qMin(widestText, screen.width() - roomBesideText));
    const int height = qMax(100, screen.height() - roomBelowText);
    m_textLabel->setMaximumWidth(width);
    // A caller's own HTML escapes and bounds what it puts in, and the rich
    // text wraps inside a word where it must.
    m_textLabel->ensurePolished();
    // Fitting measures with the label's font, which the style may change, hence the polish
    // beforehand. Rich text goes in as it is, because cutting it by length could split a tag.
    const QString shown = m_textLabel->textFormat() == Qt::RichText
        ? text
        : UiUtilities::FittedPlainText(text, m_textLabel->fontMetrics(), QSize(width, height));
    m_textLabel->setText(shown);
    // Stays false for rich text, which is shown unchanged.
    m_textCut = shown != text;
    // Its links are reached by Tab as the box's buttons are, and Return
    // opens the one with the focus.
    const bool links =
        m_textLabel->textFormat() == Qt::RichText && shown.contains(QLatin1String("<a "), Qt::CaseInsensitive);
    m_textLabel->setTextInteractionFlags(
        links ? Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard : Qt::LinksAccessibleByMouse);
}

// Gives the text as shown, which for plain text may differ from what was passed to SetMessageText.
QString TrevaloMessageBox::GetMessageText() const
{
    return m_textLabel->text();
}

void TrevaloMessageBox::SetStandardButtons(StandardButtons buttons)
{
    for (const StandardButtonEntry& entry : standardButtons)
    {
        if (!buttons.testFlag(entry.id))
            continue;
        QString caption = tr(entry.caption);
        if (entry.id == Quit)
            caption = caption.arg(m_applicationName);
        // Created without a parent; the button box takes ownership when AddButton adds it.
        AddButton(new QPushButton(caption), entry.role, entry.id);
    }
}

// Returns null for a null button. The id is remembered for push buttons alone; another kind of
// button is added too, but its click reports NoButton.
QAbstractButton* TrevaloMessageBox::AddButton(
    QAbstractButton* button, QDialogButtonBox::ButtonRole role, StandardButton id)
{
    if (!button)
        return nullptr;
    button->setMinimumHeight(26);
    button->setMinimumWidth(80);
    button->setProperty("customStyle", QStringLiteral("buttonKelvonDefault"));
    m_buttonBox->addButton(button, role);
    if (auto* pushButton = qobject_cast<QPushButton*>(button))
        m_buttons.insert(pushButton, id);
    // Measured after the button has joined the box, so that a font it takes on there counts. A
    // caption of 60 pixels keeps the button's usual size policy, one of 61 lets it expand.
    if (button->fontMetrics().horizontalAdvance(button->text()) >= wideCaptionWidth)
        button->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    return button;
}

TrevaloMessageBox::StandardButton TrevaloMessageBox::FindStandardButton(QPushButton* button) const
{
    return m_buttons.value(button, NoButton);
}

void TrevaloMessageBox::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A focus already placed on some control is kept, except on the text label: its links may take
    // the focus when the box opens, and Return would then open a link instead of pressing the
    // default button.
    if (!m_textLabel->hasFocus() && focusWidget())
        return;
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
    {
        if (it.key()->isDefault())
            it.key()->setFocus(Qt::OtherFocusReason);
    }
}

// Works on buttons already added; an id without a button leaves the default as it was.
void TrevaloMessageBox::SetDefaultButton(StandardButton id)
{
    for (auto it = m_buttons.cbegin(); it != m_buttons.cend(); ++it)
    {
        if (it.value() == id)
        {
            it.key()->setDefault(true);
            return;
        }
    }
}

QAbstractButton* TrevaloMessageBox::GetClickedButton() const
{
    return m_clickedButton;
}

TrevaloMessageBox::StandardButton TrevaloMessageBox::GetSelectedButton() const
{
    return m_selectedButton;
}

// NoButton counts as known, so a custom button added with that id closes the box as well. An id
// outside the table leaves it open.
bool TrevaloMessageBox::IsKnownButtonId(int id)
{
    if (id == NoButton)
        return true;
    for (const StandardButtonEntry& entry : standardButtons)
    {
        if (entry.id == id)
            return true;
    }
    return false;
}

void TrevaloMessageBox::addLayout(QBoxLayout* layout, int stretch)
{
    insertLayout(-1, layout, stretch);
}

void TrevaloMessageBox::addWidget(QWidget* widget, int stretch)
{
    insertWidget(-1, widget, stretch);
}

// An index of -1 appends, which is how addLayout and addWidget use these functions. The content
// layout takes ownership of the inserted layout.
void TrevaloMessageBox::insertLayout(int index, QBoxLayout* layout, int stretch)
{
    m_customContentLayout->insertLayout(index, layout, stretch);
}

void TrevaloMessageBox::insertWidget(int index, QWidget* widget, int stretch)
{
    m_customContentLayout->insertWidget(index, widget, stretch);
}

void TrevaloMessageBox::OnDialogButtonBoxClicked(QAbstractButton* button)
{
    // Both are recorded before the signal, so that a slot can ask for the clicked or selected
    // button. The slot must not delete the box directly, as its members are read right afterwards.
    m_clickedButton = button;
    m_selectedButton = m_buttons.value(qobject_cast<QPushButton*>(button), NoButton);
    emit clicked(button);
    if (IsKnownButtonId(m_selectedButton))
        done(m_selectedButton);
}

void TrevaloMessageBox::OnContentLinkActivated(const QString& link)
{
    // Help addresses and those starting with a slash, such as /manual/page, are left to whoever
    // handles helpRequested; the rest open in the desktop's handler.
    if (link.startsWith(QLatin1String("qtHelp://"), Qt::CaseInsensitive) || link.startsWith(QLatin1Char('/')))
        emit helpRequested(link);
    else
        QDesktopServices::openUrl(QUrl(link));
}

void TrevaloMessageBox::keyPressEvent(QKeyEvent* event)
{
    // QDialog would end with its own Rejected code. Handled here, the result is Cancel even in a
    // box without a Cancel button, and the clicked button stays unchanged.
    if (event->matches(QKeySequence::Cancel))
    {
        m_selectedButton = Cancel;
        done(Cancel);
        return;
    }
    QDialog::keyPressEvent(event);
}

void TrevaloMessageBox::closeEvent(QCloseEvent* event)
{
    // A close that arrives once the box is hidden must keep the recorded choice; going on would
    // turn a Yes into a Cancel.
    if (!isVisible())
    {
        event->accept();
        return;
    }
    // Slots run by done may delete the box, so the guard is checked before a member is touched
    // again.
    QPointer<TrevaloMessageBox> self(this);
    m_selectedButton = Cancel;
    done(Cancel);
    // Still visible after done means that the box was kept open or shown again; ignoring the event
    // stops the close from hiding it.
    if (self && isVisible())
        event->ignore();
}
} // namespace kvDialogs
