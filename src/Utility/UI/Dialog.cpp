/*
 * Builds a dialog from a main frame with three grid rows: title bar, content, button bar. Both
 * constructors end in setupDialog, which creates the parts up front and merely hides the bars not
 * asked for, so they can be shown later. A derived dialog then installs its layout through one of
 * the two content setters and adds its buttons. A click in the button box reaches
 * OnDialogButtonBoxClicked, which announces it and then ends the dialog or leaves it open, by the
 * button's role.
 */
#include "Utility/UI/Dialog.h"

#include "Utility/UI/DialogButtonBar.h"
#include "Utility/UI/DialogTitleBar.h"

#include <QVariant>
#include <QAbstractButton>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QVBoxLayout>

namespace kvDialogs
{
namespace
{
constexpr Qt::WindowFlags dialogWindowFlags =
    Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
}

Dialog::Dialog(
    int width, int height, bool showButtonBar, bool showTitleBar, bool frameless, bool, bool fixedSize, QWidget* parent)
    : QDialog(parent, dialogWindowFlags), m_fixedSize(fixedSize)
{
    setupDialog(width, height, showButtonBar, showTitleBar, frameless);
}

Dialog::Dialog(QWidget* parent)
    : Dialog(540, 360, /*showButtonBar=*/true, /*showTitleBar=*/false, /*frameless=*/false, false,
        /*fixedSize=*/true, parent)
{
}

void Dialog::setupDialog(int width, int height, bool showButtonBar, bool showTitleBar, bool frameless)
{
    if (m_fixedSize)
    {
        setFixedSize(width, height);
        // CustomizeWindowHint keeps Qt from filling in its default title bar hints, so the
        // maximize button, pointless at a fixed size, stays off.
        setWindowFlags((windowFlags() & ~Qt::WindowMaximizeButtonHint) | Qt::CustomizeWindowHint);
    }
    else
    {
        setMinimumSize(width, height);
    }
    if (frameless)
    {
        // The title bar hints go too, since they ask for the very decoration that
        // FramelessWindowHint removes.
        setWindowFlags((windowFlags()
                           & ~(Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint
                               | Qt::WindowCloseButtonHint))
            | Qt::FramelessWindowHint);
    }
    setProperty("customStyle", QStringLiteral("dialogKelvonDefault"));

    m_mainFrame = new QFrame(this);
    // Made without a parent. Once its rows are filled, setLayout makes m_mainFrame the parent of
    // the widgets in it, including m_contentWidget, which starts as a child of the dialog.
    m_gridLayout = new QGridLayout();
    m_gridLayout->setVerticalSpacing(0);
    m_gridLayout->setContentsMargins(0, 0, 0, 0);

    // The box's accepted() and rejected() are deliberately not connected:
    // OnDialogButtonBoxClicked ends the dialog, so a derived dialog's
    // accept() or reject() runs once per click.
    // A child from the start: its height is a child's default (30), which
    // the bars' heights are made of, not a window's 480.
    m_buttonBox = new QDialogButtonBox(Qt::Horizontal, m_mainFrame);

    constexpr int buttonBarPadding = 14;
    m_buttonBar = new DialogButtonBar(m_mainFrame);
    auto* buttonBarLayout = new QHBoxLayout(m_buttonBar);
    buttonBarLayout->addWidget(m_buttonBox);
    buttonBarLayout->setContentsMargins(0, 0, 0, 0);
    // Equal minimum and maximum fix the bar at 44 for the box's default 30 (30 + 14). Setting the
    // minimum also resizes the bar at once, which the title bar's height below relies on.
    m_buttonBar->setMinimumHeight(m_buttonBox->height() + buttonBarPadding);
    m_buttonBar->setMaximumHeight(m_buttonBox->height() + buttonBarPadding);
    m_gridLayout->addWidget(m_buttonBar, 2, 0);

    m_contentWidget = new QWidget(this);
    m_contentFrame = new QFrame(m_contentWidget);
    m_gridLayout->addWidget(m_contentWidget, 1, 0);

    constexpr int titleBarShortening = 12;
    m_titleBar = new DialogTitleBar(m_mainFrame);
    // Needs the button bar's final height: 44 - 12 = 32. It replaces the minimum of 40 set by
    // DialogTitleBar's constructor.
    m_titleBar->setMinimumHeight(m_buttonBar->height() - titleBarShortening);
    m_titleBar->setMaximumHeight(m_buttonBar->height() - titleBarShortening);
    m_gridLayout->addWidget(m_titleBar, 0, 0);

    if (!showButtonBar)
    {
        m_buttonBox->hide();
        m_buttonBar->hide();
    }
    if (!showTitleBar)
        m_titleBar->hide();

    m_mainFrame->setLayout(m_gridLayout);
    auto* outerLayout = new QVBoxLayout(this);
    outerLayout->setContentsMargins(0, 0, 0, 0);
    outerLayout->addWidget(m_mainFrame);

    connect(m_buttonBox, &QDialogButtonBox::clicked, this, &Dialog::OnDialogButtonBoxClicked);
    connect(m_buttonBox, &QDialogButtonBox::helpRequested, this, &Dialog::OnHelpRequested);
}

// Call either this or setContentLayoutNoFrame, and only once: m_contentWidget holds one layout,
// and Qt refuses a second while the first is installed.
void Dialog::setContentLayout(QLayout* layout)
{
    m_contentFrame->setProperty("customStyle", QStringLiteral("frameKelvonDialogContent"));
    m_contentFrame->setLayout(layout);
    m_contentFrame->setContentsMargins(4, 4, 4, 4);
    auto* contentGrid = new QGridLayout(m_contentWidget);
    contentGrid->setContentsMargins(0, 0, 0, 0);
    contentGrid->addWidget(m_contentFrame, 0, 0);
}

void Dialog::setContentLayoutNoFrame(QLayout* layout)
{
    // The layout goes straight onto m_contentWidget, so the frame is not needed and stays behind
    // as a hidden child.
    m_contentFrame->hide();
    layout->setContentsMargins(4, 4, 4, 4);
    m_contentWidget->setLayout(layout);
}

void Dialog::addButton(QAbstractButton* button, QDialogButtonBox::ButtonRole role)
{
    if (!m_buttonBox || !button)
        return;
    button->setProperty("customStyle", QStringLiteral("buttonKelvonDefault"));
    button->setMinimumSize(80, 0);
    m_buttonBox->addButton(button, role);
    // Qt's box hands its focus to its first button: made before the
    // content, it comes first in the window's Tab chain, so the walk
    // started on that button and went round the buttons alone. The
    // buttons come after the content, in their own place.
    m_buttonBox->setFocusProxy(nullptr);
}

QDialogButtonBox::ButtonRole Dialog::buttonRole(QAbstractButton* button) const
{
    return m_buttonBox ? m_buttonBox->buttonRole(button) : QDialogButtonBox::InvalidRole;
}

void Dialog::OnDialogButtonBoxClicked(QAbstractButton* button)
{
    // Read before the signal, so a receiver that takes the button out of the box does not change
    // how the click ends.
    const QDialogButtonBox::ButtonRole role = m_buttonBox->buttonRole(button);
    emit clicked(button);
    switch (role)
    {
    case QDialogButtonBox::AcceptRole:
    case QDialogButtonBox::YesRole:
        accept();
        break;
    case QDialogButtonBox::RejectRole:
    case QDialogButtonBox::NoRole:
        reject();
        break;
    // QDialog answers the close event by rejecting a visible dialog, so this ends like a reject
    // role unless a derived dialog handles the event itself.
    case QDialogButtonBox::DestructiveRole:
    case QDialogButtonBox::ResetRole:
        close();
        break;
    default:
        break;
    }
}

void Dialog::OnHelpRequested()
{
    if (!m_helpAnchor.isEmpty())
        emit helpRequested(m_helpAnchor);
}

void Dialog::setDialogTitle(const QString& title)
{
    const QString shown = title.isEmpty() ? tr("Dialog") : title;
    m_titleBar->setDialogTitle(shown);
    setWindowTitle(shown);
}

void Dialog::hideTitlebar(bool hide)
{
    m_titleBar->setHidden(hide);
}

// Both are switched because setupDialog may have hidden both: a child hidden by its own call stays
// hidden when its parent is shown.
void Dialog::hideButtonbar(bool hide)
{
    m_buttonBox->setHidden(hide);
    m_buttonBar->setHidden(hide);
}

DialogTitleBar* Dialog::titleBar() const
{
    return m_titleBar;
}

bool Dialog::fixedDialogSize() const
{
    return m_fixedSize;
}

bool Dialog::fixedDialogPosition() const
{
    return m_fixedPosition;
}

void Dialog::setFixedDialogSize(bool fixed)
{
    m_fixedSize = fixed;
}

void Dialog::setFixedDialogPosition(bool fixed)
{
    m_fixedPosition = fixed;
}

// Edge resizing is left out: nothing turns on mouse tracking for these
// dialogs, so a move without a pressed button never reaches them.
void Dialog::mousePressEvent(QMouseEvent* event)
{
    if (!m_fixedPosition)
    {
        m_pressPosition = event->pos();
        m_buttonPressed = event->button() == Qt::LeftButton;
    }
    QDialog::mousePressEvent(event);
}

void Dialog::mouseReleaseEvent(QMouseEvent* event)
{
    if (!m_fixedPosition)
        m_buttonPressed = false;
    QDialog::mouseReleaseEvent(event);
}
} // namespace kvDialogs
