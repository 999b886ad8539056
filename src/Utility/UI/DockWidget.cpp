/*
 * Builds a panel with a header row, a thin line and a scroll area for the content, which can be
 * folded away. The arrow and the title both lead to SetCollapsed, which hides the content, turns
 * the arrow and emits CollapsedChanged with the open size. Header items are added as pairs of
 * separator and item, and the code that shows, hides or looks them up relies on that order. Calls
 * to fold have no effect until SetContent has supplied a widget.
 */
#include "Utility/UI/DockWidget.h"

#include "Utility/Controller/ToolkitSettings.h"
#include "Utility/UI/ActionPushButtonTrevalo.h"
#include "Utility/UI/ElidedLabel.h"
#include "Utility/UI/FoldHeader.h"
#include "Utility/UI/Menu.h"
#include "Utility/UI/PageScrollArea.h"
#include "Utility/UI/PushButtonTrevalo.h"
#include "Utility/UI/UiUtilities.h"
#include "kvCore/ShownText.h"

#include <QVariant>
#include <QAction>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

namespace
{
constexpr int headerHeight = 36;
constexpr int arrowSize = 16;
// The characters a title asks room for: more than any panel's title.
constexpr int TitleCharacters = 60;

// The header item at layout position index and the widget just before it.
void ShowWithSeparator(QHBoxLayout* layout, QWidget* item, bool visible)
{
    // indexOf gives -1 for a widget that is not in the header, and the call then changes nothing.
    const int position = layout->indexOf(item);
    if (position < 0)
        return;
    item->setVisible(visible);
    if (position > 0)
    {
        // The entry before an item is taken to be its separator; a spacer there has no widget and
        // is skipped.
        if (QWidget* separator = layout->itemAt(position - 1)->widget())
            separator->setVisible(visible);
    }
}
} // namespace

QFrame* DockWidget::CreateHeaderLine(QWidget* parent, const QString& styleClass)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    line->setProperty("customStyle", styleClass);
    return line;
}

QScrollArea* DockWidget::CreateScrollArea(QWidget* parent, const QString& styleClass,
    Qt::ScrollBarPolicy verticalPolicy, Qt::ScrollBarPolicy horizontalPolicy)
{
    auto* scrollArea = new PageScrollArea(parent);
    scrollArea->setProperty("customStyle", styleClass);
    // The content follows the viewport's size instead of keeping its own, so it fills the panel's
    // width.
    scrollArea->setWidgetResizable(true);
    scrollArea->setContentsMargins(0, 0, 0, 0);
    scrollArea->setFrameShape(QFrame::NoFrame);
    // A holder of controls, not a stop of the Tab walk: the focus goes to
    // its controls, and it scrolls to show the one that has it.
    scrollArea->setFocusPolicy(Qt::NoFocus);
    scrollArea->setVerticalScrollBarPolicy(verticalPolicy);
    scrollArea->setHorizontalScrollBarPolicy(horizontalPolicy);
    return scrollArea;
}

void DockWidget::LayOutFrame(QWidget* panel, QFrame* outerFrame, QWidget* header, QFrame* line, QScrollArea* scrollArea)
{
    auto* frameLayout = new QVBoxLayout(outerFrame);
    frameLayout->setSpacing(0);
    frameLayout->setContentsMargins(0, 0, 0, 0);
    // Keeps the header and the line at the top when the scroll area is hidden and no longer fills
    // the rest.
    frameLayout->setAlignment(Qt::AlignTop);
    frameLayout->addWidget(header);
    frameLayout->addWidget(line);
    frameLayout->addWidget(scrollArea);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(outerFrame);
}

QFrame* DockWidget::CreateSeparator(StyleType styleType)
{
    // Has no parent yet: adding it to the header's layout gives it one, so it must not be shown
    // before that.
    auto* separator = new QFrame();
    separator->setFrameShape(QFrame::VLine);
    separator->setProperty("customStyle",
        styleType == View ? QStringLiteral("frameKelvonToolbarSeparatorBright")
                          : QStringLiteral("frameKelvonToolbarSeparatorDark"));
    return separator;
}

DockWidget::DockWidget(ApplicationExtended_Interface* app, QWidget* parent, StyleType styleType, bool contentHideable,
    Qt::ScrollBarPolicy verticalPolicy, Qt::ScrollBarPolicy horizontalPolicy)
    : QWidget(parent), m_app(app), m_contentHideable(contentHideable), m_styleType(styleType), m_openSize(size())
{
    const bool view = styleType == View;
    m_outerFrame = new QFrame(this);
    m_outerFrame->setProperty(
        "customStyle", view ? QStringLiteral("frameKelvonWidget") : QStringLiteral("frameKelvonViewContentWithBorder"));
    m_line = CreateHeaderLine(m_outerFrame, view ? QStringLiteral("lineKelvonGrey") : QStringLiteral("lineKelvonDark"));

    m_header = new QWidget(m_outerFrame);
    m_header->setMinimumHeight(headerHeight);
    m_header->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    m_header->setProperty("customStyle",
        view ? QStringLiteral("widgetKelvonViewSectionHeaderDark")
             : QStringLiteral("widgetKelvonViewSectionHeaderBright"));
    m_headerLayout = new QHBoxLayout(m_header);
    m_headerLayout->setSpacing(6);
    m_headerLayout->setContentsMargins(6, 6, 6, 6);
    m_headerLayout->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);

    m_arrowLabel = new QLabel(m_header);
    // A title may name what the user or a file named: text, never markup.
    // A header squeezed below its title's width cuts it with "…".
    m_titleLabel = new ElidedLabel(TitleCharacters, m_header);
    m_titleLabel->setProperty(
        "customStyle", view ? QStringLiteral("labelKelvonTitle") : QStringLiteral("labelKelvonSectionCaptionDark"));
    m_headerLayout->addWidget(m_arrowLabel);
    m_headerLayout->addWidget(m_titleLabel);
    // The stretch pushes the header items to the right. Arrow, title and this spacer take layout
    // positions 0, 1 and 2, so the first separator lands at 3 and its item at 4; firstItemPosition
    // in SetItemVisible depends on this.
    m_headerLayout->addItem(new QSpacerItem(0, 0, QSizePolicy::Expanding, QSizePolicy::Minimum));

    m_scrollArea = CreateScrollArea(m_outerFrame,
        view ? QStringLiteral("widgetKelvonView") : QStringLiteral("widgetKelvonDefault"), verticalPolicy,
        horizontalPolicy);
    LayOutFrame(this, m_outerFrame, m_header, m_line, m_scrollArea);

    if (contentHideable)
    {
        // A QLabel has no clicked signal, so eventFilter watches for the mouse release.
        m_arrowLabel->installEventFilter(this);
        UpdateArrow(/*open=*/true);
    }
    m_arrowLabel->setVisible(contentHideable);
    // The title folds the panel by keys (and by a click, as the arrow).
    FoldHeader::Make(m_titleLabel, [this]() {
        // Without content this asks for the open state, which SetCollapsed ignores.
        if (m_contentHideable)
            SetCollapsed(m_content && !m_collapsed);
    });
    FoldHeader::SetFolds(m_titleLabel, contentHideable);
    ToolkitSettings::HearLook(this, &DockWidget::OnDayModeChanged);
}

void DockWidget::UpdateArrow(bool open)
{
    const bool dayMode = ToolkitSettings::Current().IsDayMode();
    const QString name = open ? QStringLiteral("kelvonFoldingWidgetOpen") : QStringLiteral("kelvonFoldingWidgetClosed");
    const QString path =
        QStringLiteral(":/Resources/") + name + (dayMode ? QStringLiteral("_day.svg") : QStringLiteral(".svg"));
    // The name combines state and look: a closed panel by day takes
    // kelvonFoldingWidgetClosed_day.svg, an open one by night kelvonFoldingWidgetOpen.svg.
    m_arrowLabel->setPixmap(QIcon(path).pixmap(arrowSize, arrowSize));
}

void DockWidget::SetTitle(const QString& title)
{
    m_titleLabel->SetWholeText(ShownText::Line(title));
}

void DockWidget::SetContent(QWidget* content)
{
    if (!content || content == m_content)
        return;
    m_content = content;
    // The scroll area takes ownership of the content and deletes the widget it held before, so
    // callers must not use earlier content after this.
    m_scrollArea->setWidget(content);
    content->installEventFilter(this);
}

void DockWidget::SetContentHideable(bool hideable)
{
    m_contentHideable = hideable;
    // Opens a folded panel first, as one that can no longer fold would otherwise stay shut. It is
    // done by hand because SetCollapsed returns at once when m_contentHideable is false.
    if (m_content && m_collapsed)
    {
        m_collapsed = false;
        m_scrollArea->show();
        m_content->show();
    }
    m_arrowLabel->setVisible(m_contentHideable);
    FoldHeader::SetFolds(m_titleLabel, m_contentHideable);
}

void DockWidget::AddHeaderPair(QWidget* separator, QWidget* item)
{
    // Each pair adds exactly two layout entries, so item i stands at 2 * i + 4 with its separator
    // just before it. A header item added in any other way would break the lookup by index.
    m_headerLayout->addWidget(separator);
    m_headerLayout->addWidget(item);
    ++m_itemCount;
}

void DockWidget::AddAction(QAction* action, bool retainSizeWhenHidden)
{
    QFrame* separator = CreateSeparator(m_styleType);
    auto* button = new ActionPushButtonTrevalo(Trevalo::UseActionIcon, m_header);
    // The button goes by its action's name, where it has one.
    button->setObjectName(action->objectName());
    button->SetAction(action);
    button->setProperty("customStyle", QStringLiteral("toolBarButtonKelvonDark"));
    UiUtilities::SetRetainSizeWhenHidden(separator, retainSizeWhenHidden);
    UiUtilities::SetRetainSizeWhenHidden(button, retainSizeWhenHidden);
    AddHeaderPair(separator, button);
    // Visibility is set only now that both are in the header: setVisible(true) on the separator
    // while it had no parent would open it as a window of its own.
    separator->setVisible(action->isVisible());
    button->setVisible(action->isVisible());
    connect(action, &QAction::changed, this, &DockWidget::OnHeaderActionChanged);
}

void DockWidget::AddItem(QWidget* item)
{
    QFrame* separator = CreateSeparator(m_styleType);
    UiUtilities::SetRetainSizeWhenHidden(separator, true);
    UiUtilities::SetRetainSizeWhenHidden(item, true);
    AddHeaderPair(separator, item);
}

void DockWidget::AddMenu(
    const QString& title, const QIcon& dayIcon, const QIcon& nightIcon, const QList<QAction*>& actions)
{
    auto* menu = new Menu(this);
    if (!title.isEmpty())
        menu->addSection(title);
    menu->addActions(actions);
    AddMenu(dayIcon, nightIcon, menu);
    // The titled variant fixes its separator's size.
    QWidget* separator = m_headerLayout->itemAt(m_headerLayout->count() - 2)->widget();
    // A new policy replaces the one the other AddMenu set up, so the retain flag has to be set
    // again. The separator is found at count() - 2 because its pair was added last.
    QSizePolicy policy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    policy.setRetainSizeWhenHidden(true);
    separator->setSizePolicy(policy);
}

void DockWidget::AddMenu(const QIcon& dayIcon, const QIcon& nightIcon, Menu* menu)
{
    QFrame* separator = CreateSeparator(m_styleType);
    UiUtilities::SetRetainSizeWhenHidden(separator, true);
    auto* button = new PushButtonTrevalo(m_header);
    button->setProperty("customStyle", QStringLiteral("toolBarButtonKelvonDark"));
    button->SetIconDay(dayIcon);
    button->SetIconNight(nightIcon);
    UiUtilities::SetRetainSizeWhenHidden(button, true);
    // The button does not take ownership of the menu; a menu passed in stays its parent's or the
    // caller's to delete.
    button->setMenu(menu);
    AddHeaderPair(separator, button);
}

void DockWidget::SetItemVisible(QWidget* item, bool visible)
{
    ShowWithSeparator(m_headerLayout, item, visible);
}

void DockWidget::SetItemVisible(int index, bool visible)
{
    constexpr int firstItemPosition = 4;
    if (index < 0 || index >= m_itemCount)
        return;
    // Index 1, for example, is the second item added: position 2 * 1 + 4 = 6, with its separator
    // at 5.
    if (QWidget* item = m_headerLayout->itemAt(2 * index + firstItemPosition)->widget())
        ShowWithSeparator(m_headerLayout, item, visible);
}

void DockWidget::OnHeaderActionChanged()
{
    // sender() is set only while a signal is being delivered, so a direct call does nothing.
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    for (int i = 0; i < m_headerLayout->count(); ++i)
    {
        QWidget* widget = m_headerLayout->itemAt(i)->widget();
        // The button is found by the action it carries. QAction::changed also comes for a new text
        // or icon, so each such change sets the pair back to the action's own visibility, even
        // after SetItemVisible.
        if (widget && widget->actions().contains(action))
        {
            ShowWithSeparator(m_headerLayout, widget, action->isVisible());
            return;
        }
    }
}

void DockWidget::SetCollapsed(bool collapse)
{
    if (!m_contentHideable || !m_content || m_collapsed == collapse)
        return;
    // Stored before anything is hidden, while size() is still the open one. A panel of 300 x 400
    // emits that size when it folds and again when it opens, so a receiver can restore it; the
    // panel does not resize itself.
    if (collapse)
        m_openSize = size();
    m_content->setVisible(!collapse);
    m_scrollArea->setVisible(!collapse);
    m_collapsed = collapse;
    UpdateArrow(!collapse);
    emit CollapsedChanged(collapse, m_openSize);
}

bool DockWidget::IsCollapsed() const
{
    return m_collapsed;
}

// Call this while the panel is open: on a folded one it would replace the stored open size with
// the folded size.
void DockWidget::SaveGeometry()
{
    m_openSize = size();
}

QScrollArea* DockWidget::GetScrollArea() const
{
    return m_scrollArea;
}

QLabel* DockWidget::GetArrowLabel() const
{
    return m_arrowLabel;
}

void DockWidget::OnDayModeChanged(bool)
{
    // isVisibleTo ignores whether the panel itself is on screen. With isVisible, a change of look
    // while the panel is hidden would draw an open panel's arrow as closed.
    UpdateArrow(m_content && !m_collapsed && m_content->isVisibleTo(this));
}

bool DockWidget::eventFilter(QObject* watched, QEvent* event)
{
    // A content that changed its size makes the surrounding layout ask for this panel's size hints
    // again.
    if (watched == m_content && event->type() == QEvent::Resize)
        updateGeometry();
    else if (watched == m_arrowLabel && event->type() == QEvent::MouseButtonRelease)
        SetCollapsed(m_content && !m_collapsed);
    // The base returns false, so the watched widget still gets its event.
    return QObject::eventFilter(watched, event);
}

QSize DockWidget::minimumSizeHint() const
{
    const QSize base = QWidget::minimumSizeHint();
    if (!m_scrollArea)
        return base;
    // Only the header counts for the height, so a layout may squeeze the panel down to it. A
    // header hint of 30 still gives 36, its set minimum. The check above covers calls made before
    // the scroll area exists.
    return QSize(base.width(), m_header->minimumSizeHint().expandedTo(m_header->minimumSize()).height());
}

void DockWidget::resizeEvent(QResizeEvent* event)
{
    // Too low for the header and the scroll area's minimum, the panel shrinks content and line to
    // nothing. With the header's 36 and a scroll area minimum of 0, that happens below a height of
    // 36.
    if (event->size().height() < m_header->minimumHeight() + m_scrollArea->minimumHeight() && m_scrollArea->isVisible())
    {
        m_scrollArea->resize(0, 0);
        m_line->resize(0, 0);
    }
    QWidget::resizeEvent(event);
}
