/*
 * Shows one venue read-only: its pictures, its text fields and the control that opens its project
 * files, below a header that folds the panel. The constructor builds everything once, and each
 * field gets an index that also selects its label, its object name and its place in Field().
 * UpdateUi then fills the fields from a venue, or clears them all when there is none. Folding and
 * day mode both end in UpdateCollapseIcon, which derives the icon from the two stored flags. An
 * event filter on the fold icon and the multi-line fields supplies the mouse and focus behaviour.
 */
#include "VenueVault/VenueVault/UI/VenueDetailsWidget.h"

#include "VenueVault/VenueVault/UI/JxFileOpener.h"
#include "VenueVault/VenueVault/UI/PictureSlider.h"
#include "VenueVault/VenueVault/UI/StyledBackground.h"
#include "kvCore/ShownText.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QScrollArea>
#include <QSpacerItem>
#include <QTextEdit>
#include <QVBoxLayout>

namespace kelvon
{
namespace Ui
{
namespace VenueDatabase
{
using Data::VenueDatabase::JxFile;
using Data::VenueDatabase::Picture;
using Data::VenueDatabase::Venue;

namespace
{
// Serves both as the body's fixed height and as the scroll area's maximum, so at full height the
// body fits without vertical scrolling.
constexpr int BodyHeight = 480;
// In a narrower panel the scroll area scrolls sideways instead of squeezing the columns.
constexpr int BodyMinimumWidth = 1046;
constexpr int TopBlockHeight = 240;
constexpr int ColumnWidth = 500;
// Lines up the editors of a column as long as no label's text needs more room.
constexpr int LabelMinimumWidth = 140;
// A comment of the server in its scrolling field: long, but bounded.
constexpr int CommentLength = 20000;
constexpr int CommentLines = 400;

QFrame* SeparatorLine(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    line->setProperty("customStyle", QStringLiteral("lineKelvonDark"));
    return line;
}

QLabel* SectionCaption(const QString& text, QWidget* parent)
{
    auto* caption = new QLabel(text, parent);
    caption->setProperty("customStyle", QStringLiteral("labelKelvonCaptionSmall"));
    return caption;
}

// The index is the one Venue numbers its labels by; the editor beside the label must carry the
// same index, or a value appears under the wrong caption.
QLabel* FieldLabel(int index, QWidget* parent)
{
    auto* label = new QLabel(Venue::GetLabelAt(index, /*minimized=*/false) + QLatin1Char(':'), parent);
    label->setProperty("customStyle", QStringLiteral("labelKelvonLight"));
    label->setMinimumWidth(LabelMinimumWidth);
    return label;
}
} // namespace

VenueDetailsWidget::VenueDetailsWidget(QWidget* parent) : QWidget(parent)
{
    SetupUi();
    // Has to follow SetupUi, which creates the opener whose signal is connected.
    ConnectSignals();
}

// Stacks header and scroll area in a panel of fixed height. The body is put together completely
// before the scroll area receives it, and the tooltips and the icon come last because they use
// widgets created further up.
void VenueDetailsWidget::SetupUi()
{
    setProperty("customStyle", QStringLiteral("widgetKelvonDefault"));
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    setFixedHeight(PanelHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(SeparatorLine(this));

    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("venueDetailsHeader"));
    m_header->setProperty("customStyle", QStringLiteral("widgetKelvonViewSectionHeaderBright"));
    m_header->setFixedHeight(34);
    auto* headerLayout = new QHBoxLayout(m_header);
    m_foldIcon = new QLabel(m_header);
    m_foldIcon->setObjectName(QStringLiteral("venueDetailsFoldIcon"));
    // A QLabel has no clicked signal, so eventFilter watches for the mouse release.
    m_foldIcon->installEventFilter(this);
    auto* caption = new QLabel(tr("Venue details"), m_header);
    caption->setObjectName(QStringLiteral("venueDetailsCaption"));
    caption->setProperty("customStyle", QStringLiteral("labelKelvonSectionCaptionDark"));
    caption->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Minimum);
    headerLayout->addWidget(m_foldIcon);
    headerLayout->addWidget(caption);
    layout->addWidget(m_header);
    layout->addWidget(SeparatorLine(this));

    m_scrollArea = new QScrollArea(this);
    // Lets the body grow with the panel; its minimum width and fixed height still hold.
    m_scrollArea->setWidgetResizable(true);
    m_scrollArea->setProperty("customStyle", QStringLiteral("scrollAreaKelvonDefault"));
    m_scrollArea->setFrameStyle(0);
    // The controls inside take the focus; the area scrolls to show them.
    m_scrollArea->setFocusPolicy(Qt::NoFocus);
    m_scrollArea->setMaximumHeight(BodyHeight);
    m_scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Ignored disregards the area's size hint, so it takes whatever height the header leaves, up
    // to the maximum above.
    m_scrollArea->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Ignored);
    layout->addWidget(m_scrollArea);

    auto* body = new QWidget(m_scrollArea);
    body->setProperty("customStyle", QStringLiteral("widgetKelvonDefault"));
    body->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    body->setMinimumWidth(BodyMinimumWidth);
    body->setFixedHeight(BodyHeight);
    auto* bodyLayout = new QVBoxLayout(body);
    bodyLayout->setContentsMargins(4, 4, 4, 0);
    SetupTopUi(bodyLayout);
    bodyLayout->addWidget(SeparatorLine(body));
    SetupBottomUi(bodyLayout);
    m_scrollArea->setWidget(body);

    SetupTooltips();
    UpdateCollapseIcon();
}

// Puts the slider on the left and the short fields with the opener on the right. The fields stand
// in display order, not index order: 0, 11, 12, 10, 1, 2. Moving a row is therefore harmless,
// while changing its number also changes its label and must agree with Field().
void VenueDetailsWidget::SetupTopUi(QBoxLayout* layout)
{
    auto* top = new QWidget(this);
    top->setFixedHeight(TopBlockHeight);
    auto* row = new QHBoxLayout(top);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(8);
    m_slider = new PictureSlider(top);
    m_slider->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Maximum);
    row->addWidget(m_slider);
    row->addItem(new QSpacerItem(22, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    auto* right = new QWidget(top);
    right->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto* column = new QVBoxLayout(right);
    column->setContentsMargins(0, 0, 0, 0);
    SetupReadonlyLineEditWithLabel(column, 0, &m_id, true);
    // Hidden together with its label and so takes no room, yet UpdateUi still fills it and
    // GetFieldText(11) returns its text.
    SetupReadonlyLineEditWithLabel(column, 11, &m_editor, false);
    SetupReadonlyLineEditWithLabel(column, 12, &m_editDate, true);
    SetupReadonlyLineEditWithLabel(column, 10, &m_uploadDate, true);
    SetupReadonlyLineEditWithLabel(column, 1, &m_complexName, true);
    SetupReadonlyLineEditWithLabel(column, 2, &m_venueRoomName, true);
    m_opener = new JxFileOpener(right);
    m_opener->setProperty("customStyle", QStringLiteral("buttonKelvonDefault"));
    column->addWidget(m_opener);
    row->addWidget(right);
    layout->addWidget(top);
}

void VenueDetailsWidget::SetupBottomUi(QBoxLayout* layout)
{
    auto* bottom = new QWidget(this);
    bottom->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    auto* row = new QHBoxLayout(bottom);
    row->setContentsMargins(4, 4, 4, 4);
    row->setSpacing(8);

    auto* left = new QWidget(bottom);
    left->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::MinimumExpanding);
    left->setFixedWidth(ColumnWidth);
    auto* leftColumn = new QVBoxLayout(left);
    leftColumn->setContentsMargins(0, 0, 0, 0);
    leftColumn->addWidget(SectionCaption(QStringLiteral("General"), left));
    SetupReadonlyTextEditWithLabel(leftColumn, 3, &m_generalComment, true, 69);
    SetupReadonlyTextEditWithLabel(leftColumn, 4, &m_address, true, 47);
    SetupReadonlyTextEditWithLabel(leftColumn, 5, &m_locationComment, true, 40);
    row->addWidget(left);
    row->addItem(new QSpacerItem(22, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));

    auto* right = new QWidget(bottom);
    right->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    auto* rightColumn = new QVBoxLayout(right);
    rightColumn->setContentsMargins(0, 0, 0, 0);
    rightColumn->addWidget(SectionCaption(QStringLiteral("Loading dock"), right));
    SetupReadonlyLineEditWithLabel(rightColumn, 6, &m_loadDockAddress, true);
    SetupReadonlyTextEditWithLabel(rightColumn, 7, &m_loadDockComment, true, 40);
    // Takes up the spare height, which keeps the rigging group at the bottom of the column.
    rightColumn->addItem(new QSpacerItem(1, 0, QSizePolicy::Minimum, QSizePolicy::Expanding));
    rightColumn->addWidget(SectionCaption(QStringLiteral("Rigging"), right));
    SetupReadonlyLineEditWithLabel(rightColumn, 8, &m_clearingOfHouseGrid, true);
    SetupReadonlyTextEditWithLabel(rightColumn, 9, &m_riggingComment, true, 40);
    row->addWidget(right);
    layout->addWidget(bottom);
}

// Appends a row of label and single-line editor and stores the editor through the out parameter,
// so the member is set as soon as the call returns. Both widgets start as children of this panel;
// adding the row to the column's layout moves them to the column's widget.
void VenueDetailsWidget::SetupReadonlyLineEditWithLabel(QBoxLayout* layout, int index, QLineEdit** edit, bool visible)
{
    auto* row = new QHBoxLayout;
    QLabel* label = FieldLabel(index, this);
    auto* editor = new QLineEdit(this);
    // Index 6 gives "venueField6", so a field can be found by its number.
    editor->setObjectName(QStringLiteral("venueField%1").arg(index));
    editor->setProperty("customStyle", QStringLiteral("lineEditKelvonDisplayOnly"));
    editor->setReadOnly(true);
    row->addWidget(label);
    row->addWidget(editor);
    layout->addLayout(row);
    label->setVisible(visible);
    editor->setVisible(visible);
    *edit = editor;
}

// The multi-line counterpart of SetupReadonlyLineEditWithLabel. The height is fixed by the caller,
// and longer text scrolls inside the field.
void VenueDetailsWidget::SetupReadonlyTextEditWithLabel(
    QBoxLayout* layout, int index, QTextEdit** edit, bool visible, int height)
{
    auto* row = new QHBoxLayout;
    QLabel* label = FieldLabel(index, this);
    // Keeps the caption beside the first line of a tall field instead of at its middle.
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    auto* editor = new QTextEdit(this);
    editor->setObjectName(QStringLiteral("venueField%1").arg(index));
    editor->setProperty("customStyle", QStringLiteral("textEditKelvonDisplayOnly"));
    editor->setReadOnly(true);
    // Tab moves on to the next control, so keyboard users are not held in the field.
    editor->setTabChangesFocus(true);
    // Lets eventFilter select the text when the field gains focus and deselect it when focus
    // leaves.
    editor->installEventFilter(this);
    editor->setFixedHeight(height);
    row->addWidget(label);
    row->addWidget(editor);
    layout->addLayout(row);
    label->setVisible(visible);
    editor->setVisible(visible);
    *edit = editor;
}

// Uses the field members directly, so both halves of the body must have been set up before.
void VenueDetailsWidget::SetupTooltips()
{
    m_complexName->setToolTip(tr("Name of overall multi-venue building or campus (identical to Venue name if there "
                                 "is only one event venue in the building/on the campus)."));
    m_venueRoomName->setToolTip(tr("Name of the specific venue/room within the multi-venue building/campus "
                                   "(identical to Complex name if there is only one venue in the building)."));
    m_address->setToolTip(tr("Official address of venue."));
    m_locationComment->setToolTip(tr("Anything that is important to know when accessing the venue, such as \"try to "
                                     "arrive before 9am to avoid terrible traffic\"."));
    m_loadDockAddress->setToolTip(tr("If the street address of the loading dock is not the same as the official "
                                     "loading dock address, please enter here."));
    m_loadDockComment->setToolTip(tr("If there are any peculiarities about the dock (e.g. \"difficult to reverse "
                                     "into\", or \"freight elevator only\"), please note them here."));
    m_clearingOfHouseGrid->setToolTip(tr("To calculate how much actual rigging height is going to be available "
                                         "considering production-specific pre-riggs and chain motors."));
    m_riggingComment->setToolTip(tr("Any specialties or unusual restrictions, such as \"all points have to be "
                                    "bridled\" or \"no access to catwalk, all points have to be set via cherry "
                                    "picker\"."));
}

void VenueDetailsWidget::ConnectSignals()
{
    // Signal to signal: the opener's request leaves this widget unchanged, and users of the panel
    // need not know the opener.
    connect(m_opener, &JxFileOpener::ImportVenueFromTempFileRequest, this,
        &VenueDetailsWidget::ImportVenueFromTempFileRequest);
}

// Replaces the whole display with the given venue; a null venue empties it, whatever the other two
// arguments hold. Every field is written on each call, so nothing of the venue shown before
// remains. Texts go in as plain text, which means markup in them is displayed and not interpreted.
// Line breaks in the address are converted before the text is bounded.
void VenueDetailsWidget::UpdateUi(Venue* venue, QVector<Picture>* pictures, QVector<JxFile>* files)
{
    if (!venue)
    {
        ResetUi();
        return;
    }
    m_id->setText(QString::number(venue->GetId()));
    // The server's texts are what somebody typed: plain text, their
    // direction-changing and zero-width characters shown; the fields
    // scroll, so they keep their length (within a bound).
    const auto line = [](const QString& text) { return ShownText::Line(text, ShownText::NoteLength); };
    // Unlike the single-line variant, this keeps several lines, up to CommentLines.
    const auto comment = [](const QString& text) { return ShownText::Shown(text, CommentLength, CommentLines); };
    m_complexName->setText(line(venue->GetComplexName()));
    m_venueRoomName->setText(line(venue->GetVenueRoomName()));
    m_generalComment->setPlainText(comment(venue->GetGeneralComment()));
    // Qt writes the address's lines with HTML line breaks.
    m_address->setPlainText(comment(venue->GetAddressText().replace(QLatin1String("<br/>"), QLatin1String("\n"))));
    m_locationComment->setPlainText(comment(venue->GetLocationComment()));
    m_loadDockAddress->setText(line(venue->GetLoadDockStreetAddress()));
    m_loadDockComment->setPlainText(comment(venue->GetLoadDockComment()));
    m_clearingOfHouseGrid->setText(line(venue->GetClearingOfHouseGrid()));
    m_riggingComment->setPlainText(comment(venue->GetRiggingComment()));

    m_uploadDate->setText(venue->GetUploadDateAsString());
    m_editor->setText(QString::number(venue->GetEditor()));
    m_editDate->setText(venue->GetEditDateAsString());
    // Passed on as it came, null included.
    m_slider->UpdateUi(pictures);
    // Stands in for a null list, so the opener is given an empty list and not a null pointer.
    QVector<JxFile> none;
    m_opener->UpdateUi(files ? files : &none);
}

// Goes through the fields by index and clears each according to its actual class, because line and
// text editors share no clear method in QWidget. A null entry passes both casts as null and is
// skipped. It can be const since it changes the child widgets and no member.
void VenueDetailsWidget::ResetUi() const
{
    for (int index = 0; index < FieldCount; ++index)
    {
        if (auto* line = qobject_cast<QLineEdit*>(Field(index)))
            line->clear();
        else if (auto* text = qobject_cast<QTextEdit*>(Field(index)))
            text->clear();
    }
    m_slider->ResetUi();
    m_opener->ResetUi();
}

// Maps an index to its editor. The order of this array must match the numbers passed in SetupTopUi
// and SetupBottomUi: m_address stands at position 4 and is created with 4. An index below 0 or
// from FieldCount on gives null.
QWidget* VenueDetailsWidget::Field(int index) const
{
    QWidget* const fields[FieldCount] = {m_id, m_complexName, m_venueRoomName, m_generalComment, m_address,
        m_locationComment, m_loadDockAddress, m_loadDockComment, m_clearingOfHouseGrid, m_riggingComment, m_uploadDate,
        m_editor, m_editDate};
    return index >= 0 && index < FieldCount ? fields[index] : nullptr;
}

QWidget* VenueDetailsWidget::GetFieldEditor(int index) const
{
    return Field(index);
}

// An index outside the range yields an empty string, just as an empty field does; GetFieldEditor
// tells the two apart by returning null.
QString VenueDetailsWidget::GetFieldText(int index) const
{
    if (auto* line = qobject_cast<QLineEdit*>(Field(index)))
        return line->text();
    if (auto* text = qobject_cast<QTextEdit*>(Field(index)))
        return text->toPlainText();
    return QString();
}

PictureSlider* VenueDetailsWidget::GetPictureSlider() const
{
    return m_slider;
}

JxFileOpener* VenueDetailsWidget::GetJxFileOpener() const
{
    return m_opener;
}

QString VenueDetailsWidget::GetCollapseIconPath() const
{
    return m_iconPath;
}

QWidget* VenueDetailsWidget::GetFoldIcon() const
{
    return m_foldIcon;
}

QWidget* VenueDetailsWidget::GetHeaderRow() const
{
    return m_header;
}

// Folds the panel to its header or opens it again. Folding hides the body and pins the height,
// which sets both the minimum and the maximum.
void VenueDetailsWidget::SetCollapsed(bool collapsed)
{
    const QSize header = m_header->sizeHint();
    m_scrollArea->setVisible(!collapsed);
    if (collapsed)
    {
        setFixedHeight(header.height());
    }
    else
    {
        // Both limits pinned by folding have to be released. From here on the panel may also be
        // lower than PanelHeight, whereas SetupUi fixed it at exactly that height.
        setMinimumHeight(0);
        setMaximumHeight(PanelHeight);
    }
    // Stored before the icon is updated, which reads it.
    m_collapsed = collapsed;
    UpdateCollapseIcon();
}

bool VenueDetailsWidget::IsCollapsed() const
{
    return m_collapsed;
}

// Reaches the two parts that depend on the mode here, the slider and the fold icon. The flag is
// stored first because the icon's path is built from it, also on later folding.
void VenueDetailsWidget::SetDayMode(bool dayMode)
{
    m_dayMode = dayMode;
    m_slider->SetDayMode(dayMode);
    UpdateCollapseIcon();
}

// Affects the opener alone; the venue's fields and pictures stay usable.
void VenueDetailsWidget::SetVenueLoaded(bool loaded)
{
    m_opener->setEnabled(loaded);
}

// Builds the resource path from the two flags: folded by day gives
// "kelvonFoldingWidgetClosed_day.svg", open by night "kelvonFoldingWidgetOpen.svg". The four
// combinations each need a resource of that name, otherwise the pixmap is null and the label shows
// no icon. The path is kept for GetCollapseIconPath.
void VenueDetailsWidget::UpdateCollapseIcon()
{
    const QString state = m_collapsed ? QStringLiteral("Closed") : QStringLiteral("Open");
    m_iconPath = QStringLiteral(":/Resources/kelvonFoldingWidget%1%2.svg")
                     .arg(state, m_dayMode ? QStringLiteral("_day") : QString());
    m_foldIcon->setPixmap(QPixmap(m_iconPath));
}

// Sees the events of the fold icon and the multi-line fields before they do. It only adds to their
// behaviour: the base class's result is returned, so the event still reaches the widget.
bool VenueDetailsWidget::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_foldIcon && event->type() == QEvent::MouseButtonRelease)
        SetCollapsed(!m_collapsed);
    else if (auto* text = qobject_cast<QTextEdit*>(watched))
    {
        if (event->type() == QEvent::FocusIn)
            text->selectAll();
        else if (event->type() == QEvent::FocusOut)
        {
            // textCursor returns a copy, so the cleared selection takes effect only once the
            // cursor is set back.
            QTextCursor cursor = text->textCursor();
            cursor.clearSelection();
            text->setTextCursor(cursor);
        }
    }
    return QWidget::eventFilter(watched, event);
}

void VenueDetailsWidget::paintEvent(QPaintEvent*)
{
    // A direct QWidget subclass does not draw a style sheet background by itself, so it is painted
    // here.
    PaintStyledBackground(this);
}
} // namespace VenueDatabase
} // namespace Ui
} // namespace kelvon
