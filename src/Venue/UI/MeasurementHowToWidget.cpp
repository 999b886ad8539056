/*
 * Builds both drawings once in the constructor, then changes only the items' visibility, colours,
 * stacking and pictures, and the start of two arrows. SetHowToType chooses the drawing shown and
 * fixes the view's size, while HighlightElement paints items from the shared pens and brushes.
 * UpdateWidgetToDayMode recolours those pens and brushes and ends in HighlightElement, because the
 * items hold copies of them. The arrow and label enums are indexes into the member lists, so their
 * order must match the order in which the constructor appends.
 */
#include "Venue/UI/MeasurementHowToWidget.h"

#include "Venue/UI/ArrowItem.h"
#include "Venue/UI/MeasurementUnits.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <QFont>
#include <QGraphicsLineItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QPixmap>

namespace
{
constexpr double ArrowSize = 10.0;
// Where the arena arrows start when built. HighlightElement moves the start of the two mid-point
// arrows to OffCenterPoint and back.
const QPointF CenterPoint(228, 78);
const QPointF OffCenterPoint(250, 70);
// The view's size when a legend picture did not load.
const QSize LegendSize(420, 160);

// Arrows of the arena drawing.
enum ArenaArrow
{
    // The three lower-edge arrows stay together, and so do the three upper-edge ones:
    // HighlightElement raises each group by looping from its first to its last name.
    LowerEdge90Arrow,
    LowerEdge0Arrow,
    LowerEdgeMidArrow,
    UpperEdge90Arrow,
    UpperEdge0Arrow,
    UpperEdgeMidArrow
};
// Arrows of the plane drawing.
enum PlaneArrow
{
    // In the order of InstrumentPosition to BackEdge in MeasurementElement, as HighlightElement
    // gets the arrow's index by subtraction.
    InstrumentPositionArrow,
    InstrumentHeightArrow,
    FrontEdgeArrow,
    BackEdgeArrow
};
// Labels in creation order; the first eight are the arena's point labels.
enum Label
{
    CenterLabel,
    OffCenterLabel,
    LowerEdgeMidLabel,
    UpperEdgeMidLabel,
    LowerEdge90Label,
    UpperEdge90Label,
    LowerEdge0Label,
    UpperEdge0Label,
    // The axis labels are shown and hidden with the arena's labels but lie past
    // ArenaPointLabelCount, so highlighting a point leaves them dimmed.
    XAxisLabel,
    YAxisLabel,
    InstrumentLabel,
    InstrumentXLabel,
    HeightLabel,
    FrontLabel,
    BackLabel,
    LabelCount
};
constexpr int ArenaPointLabelCount = 8;

// What an element of the arena drawing lights up: the arrow (-1 none) and
// the labels.
struct ArenaHighlight
{
    int arrow;
    QList<int> labels;
};

// The two steps of a mid point share its arrow and label and differ in the point measured from:
// LowerEdgeMidPoint1 lights CenterLabel, LowerEdgeMidPoint2 lights OffCenterLabel.
ArenaHighlight ArenaHighlightOf(MeasurementHowToWidget::MeasurementElement element)
{
    using E = MeasurementHowToWidget;
    switch (element)
    {
    case E::Center:
        return {-1, {CenterLabel}};
    case E::LowerEdge0:
        return {LowerEdge0Arrow, {LowerEdge0Label, CenterLabel}};
    case E::LowerEdge90:
        return {LowerEdge90Arrow, {LowerEdge90Label, CenterLabel}};
    case E::LowerEdgeMidPoint1:
        return {LowerEdgeMidArrow, {LowerEdgeMidLabel, CenterLabel}};
    case E::LowerEdgeOffsetPos:
    case E::UpperEdgeOffsetPos:
        return {-1, {OffCenterLabel}};
    case E::LowerEdgeMidPoint2:
        return {LowerEdgeMidArrow, {LowerEdgeMidLabel, OffCenterLabel}};
    case E::UpperEdge0:
        return {UpperEdge0Arrow, {UpperEdge0Label, CenterLabel}};
    case E::UpperEdge90:
        return {UpperEdge90Arrow, {UpperEdge90Label, CenterLabel}};
    case E::UpperEdgeMidPoint1:
        return {UpperEdgeMidArrow, {UpperEdgeMidLabel, CenterLabel}};
    case E::UpperEdgeMidPoint2:
        return {UpperEdgeMidArrow, {UpperEdgeMidLabel, OffCenterLabel}};
    default:
        return {-1, {}};
    }
}

// Decides both which marker is lit and where the mid-point arrows start, so the two stay in
// agreement.
bool IsOffCenterElement(int element)
{
    return element == MeasurementHowToWidget::LowerEdgeOffsetPos
        || element == MeasurementHowToWidget::LowerEdgeMidPoint2
        || element == MeasurementHowToWidget::UpperEdgeOffsetPos
        || element == MeasurementHowToWidget::UpperEdgeMidPoint2;
}

void Paint(QAbstractGraphicsShapeItem* item, const QPen& pen, const QBrush& brush)
{
    item->setPen(pen);
    item->setBrush(brush);
}
} // namespace

MeasurementHowToWidget::MeasurementHowToWidget(QWidget* parent) : QGraphicsView(parent)
{
    // The view owns the scene as its child, and the scene owns the items added to it below. The
    // item pointers kept as members are therefore not deleted by this class.
    setScene(new QGraphicsScene(this));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);

    // Only styles and widths are set here, once; the colours follow the look and come from
    // UpdateWidgetToDayMode.
    m_axisPen.setStyle(Qt::DotLine);
    for (QPen* pen : {&m_normalPen, &m_dimmedPen})
    {
        pen->setStyle(Qt::DotLine);
        pen->setWidth(2);
    }
    m_highlightPen.setStyle(Qt::SolidLine);
    m_highlightPen.setWidth(2);
    for (QBrush* brush : {&m_normalBrush, &m_dimmedBrush, &m_highlightBrush})
        brush->setStyle(Qt::SolidPattern);

    // In the order of ArenaArrow; a line added or moved here needs the same change in the enum.
    const QLineF arenaLines[] = {{CenterPoint, QPointF(198, 56)}, {CenterPoint, QPointF(318, 46)},
        {CenterPoint, QPointF(267, 39)}, {CenterPoint, QPointF(182, 23)}, {CenterPoint, QPointF(354, 16)},
        {CenterPoint, QPointF(270, 3)}};
    for (const QLineF& line : arenaLines)
        m_arenaArrows << new ArrowItem(line, ArrowSize);
    const QLineF planeLines[] = {{QPointF(25, 105), QPointF(76, 105)}, {QPointF(78, 105), QPointF(78, 85)},
        {QPointF(85, 80), QPointF(280, 78)}, {QPointF(85, 80), QPointF(370, 32)}};
    for (const QLineF& line : planeLines)
        m_planeArrows << new ArrowItem(line, ArrowSize);
    m_planeLegend = new QGraphicsPixmapItem();
    m_arenaLegend = new QGraphicsPixmapItem();

    const QString degree(QChar(0x00B0));
    // One row for each Label, in the enum's order. Where viewFont is true the item keeps its
    // default font, otherwise it gets the 8 point one.
    const struct
    {
        QString text;
        QPointF position;
        bool viewFont;
    } labels[LabelCount] = {{tr("Center"), {216, 77}, false}, {tr("Off center"), {253, 68}, false},
        {tr("Mid point"), {259, 26}, false}, {tr("Mid point"), {274, 0}, false},
        {tr("90%1").arg(degree), {186, 64}, true}, {tr("90%1").arg(degree), {162, 16}, false},
        {tr("0%1").arg(degree), {320, 44}, false}, {tr("0%1").arg(degree), {352, 17}, false},
        {tr("x"), {410, 12}, true}, {tr("y"), {120, 5}, true}, {tr("Instrument"), {50, 60}, false},
        {tr("x"), {45, 105}, false}, {tr("Height"), {85, 90}, false}, {tr("Front"), {245, 60}, false},
        {tr("Back"), {338, 17}, false}};
    QFont small;
    small.setPointSize(8);
    for (const auto& label : labels)
    {
        auto* item = new QGraphicsSimpleTextItem(label.text);
        // Keeps the text at its font's size if the view is ever scaled; only its position follows
        // the scene.
        item->setFlag(QGraphicsItem::ItemIgnoresTransformations);
        item->setPos(label.position);
        if (!label.viewFont)
            item->setFont(small);
        m_labels << item;
    }
    // Two by two pixels around the point: 227 + 1 and 77 + 1 give CenterPoint (228, 78), and
    // likewise 249 and 69 give OffCenterPoint (250, 70).
    m_centerMarker = new QGraphicsRectItem(227, 77, 2, 2);
    m_offCenterMarker = new QGraphicsRectItem(249, 69, 2, 2);
    m_xAxis = new QGraphicsLineItem(30, 150, 418, 10);
    m_yAxis = new QGraphicsLineItem(120, 0, 312, 140);

    // The legends go in first because items of equal Z are stacked in the order of insertion.
    // Labels and axes keep Z 0 like the legends and would vanish behind the pictures if added
    // before them.
    scene()->addItem(m_planeLegend);
    scene()->addItem(m_arenaLegend);
    for (ArrowItem* arrow : m_arenaArrows + m_planeArrows)
        scene()->addItem(arrow);
    for (QGraphicsSimpleTextItem* label : qAsConst(m_labels))
        scene()->addItem(label);
    scene()->addItem(m_centerMarker);
    scene()->addItem(m_offCenterMarker);
    scene()->addItem(m_xAxis);
    scene()->addItem(m_yAxis);

    // Has to come last: it fills the legends and, through HighlightElement, indexes the arrow and
    // label lists and uses the markers and axes.
    UpdateWidgetToDayMode(true);
}

MeasurementHowToWidget::~MeasurementHowToWidget() = default;

void MeasurementHowToWidget::SetApplication(const ApplicationExtended_Interface* application)
{
    UpdateWidgetToDayMode(ToolkitSettings::Current().IsDayMode());
    ToolkitSettings::HearLook(this, &MeasurementHowToWidget::OnDayModeChanged);
}

MeasurementHowToWidget::HowToType MeasurementHowToWidget::GetHowToType() const
{
    return m_howToType;
}

void MeasurementHowToWidget::SetHowToType(HowToType type)
{
    // NoHowTo and unknown values are ignored as well, so once a drawing is shown the widget can
    // change to the other one but not back to none.
    if (type == m_howToType || (type != PlaneMeasurement && type != ArenaMeasurement))
        return;
    m_howToType = type;
    DisplayHowToType(type);
}

MeasurementHowToWidget::MeasurementElement MeasurementHowToWidget::GetHighlightedElement() const
{
    return m_element;
}

QList<ArrowItem*> MeasurementHowToWidget::GetArrows() const
{
    return m_arenaArrows + m_planeArrows;
}

QList<QGraphicsSimpleTextItem*> MeasurementHowToWidget::GetLabels() const
{
    return m_labels;
}

QList<QGraphicsRectItem*> MeasurementHowToWidget::GetMarkers() const
{
    return {m_centerMarker, m_offCenterMarker};
}

void MeasurementHowToWidget::OnDayModeChanged(bool dayMode)
{
    UpdateWidgetToDayMode(dayMode);
}

void MeasurementHowToWidget::DisplayHowToType(HowToType type)
{
    const bool plane = type == PlaneMeasurement;
    SetArenaMeasurementItemsVisible(!plane);
    SetPlaneMeasurementItemsVisible(plane);
    const QPixmap legend = (plane ? m_planeLegend : m_arenaLegend)->pixmap();
    const QSize size = legend.isNull() ? LegendSize : legend.size();
    // The scene starts at (0, 0) with the picture's size, which keeps scene coordinates equal to
    // its pixels. Equal minimum and maximum sizes then keep a layout from stretching the view.
    scene()->setSceneRect(QRectF(QPointF(0, 0), QSizeF(size)));
    setMinimumSize(size);
    setMaximumSize(size);
    resize(size);
}

void MeasurementHowToWidget::SetArenaMeasurementItemsVisible(bool visible)
{
    m_arenaLegend->setVisible(visible);
    for (ArrowItem* arrow : qAsConst(m_arenaArrows))
        arrow->setVisible(visible);
    for (int i = CenterLabel; i <= YAxisLabel; ++i)
        m_labels.at(i)->setVisible(visible);
    for (QGraphicsItem* item : {static_cast<QGraphicsItem*>(m_xAxis), static_cast<QGraphicsItem*>(m_yAxis),
             static_cast<QGraphicsItem*>(m_centerMarker), static_cast<QGraphicsItem*>(m_offCenterMarker)})
        item->setVisible(visible);
}

void MeasurementHowToWidget::SetPlaneMeasurementItemsVisible(bool visible)
{
    m_planeLegend->setVisible(visible);
    for (ArrowItem* arrow : qAsConst(m_planeArrows))
        arrow->setVisible(visible);
    for (int i = InstrumentLabel; i <= BackLabel; ++i)
        m_labels.at(i)->setVisible(visible);
}

// Sets everything anew from the element, not from the one lit before. For LowerEdgeMidPoint2 (6),
// LowerEdgeMidArrow, its label, OffCenterLabel and the off-centre marker light up, the other arena
// points are dimmed, and both mid-point arrows start at (250, 70).
void MeasurementHowToWidget::HighlightElement(MeasurementElement element)
{
    m_element = element;
    const int e = element;

    // The plane items and the markers are first made normal; the branches below then repaint those
    // that the element concerns.
    for (int i = InstrumentLabel; i <= BackLabel; ++i)
        m_labels.at(i)->setBrush(m_normalBrush);
    for (ArrowItem* arrow : qAsConst(m_planeArrows))
        Paint(arrow, m_normalPen, m_normalBrush);
    Paint(m_centerMarker, m_normalPen, m_normalBrush);
    Paint(m_offCenterMarker, m_normalPen, m_normalBrush);
    m_labels.at(XAxisLabel)->setBrush(m_dimmedBrush);
    m_labels.at(YAxisLabel)->setBrush(m_dimmedBrush);

    if (e >= Center && e <= UpperEdgeMidPoint2)
    {
        const ArenaHighlight lit = ArenaHighlightOf(element);
        for (int i = 0; i < m_arenaArrows.size(); ++i)
        {
            // For an element without an arrow lit.arrow is -1, which no index equals, so all six
            // arrows are dimmed.
            const bool on = i == lit.arrow;
            Paint(m_arenaArrows.at(i), on ? m_highlightPen : m_dimmedPen, on ? m_highlightBrush : m_dimmedBrush);
        }
        for (int i = 0; i < ArenaPointLabelCount; ++i)
            m_labels.at(i)->setBrush(lit.labels.contains(i) ? m_highlightBrush : m_dimmedBrush);
        // With an arena element exactly one of the two markers is lit.
        const bool centerLit = !IsOffCenterElement(e);
        Paint(m_centerMarker, centerLit ? m_highlightPen : m_dimmedPen, centerLit ? m_highlightBrush : m_dimmedBrush);
        Paint(
            m_offCenterMarker, centerLit ? m_dimmedPen : m_highlightPen, centerLit ? m_dimmedBrush : m_highlightBrush);
    }
    else if (e >= InstrumentPosition && e <= BackEdge)
    {
        // InstrumentHeight, 13, less InstrumentPosition, 12, gives 1, the index of
        // InstrumentHeightArrow.
        const int arrow = e - InstrumentPosition;
        const QList<int> labels = e == InstrumentPosition ? QList<int>{InstrumentLabel, InstrumentXLabel}
            : e == InstrumentHeight                       ? QList<int>{InstrumentLabel, HeightLabel}
            : e == FrontEdge                              ? QList<int>{FrontLabel, InstrumentLabel}
                                                          : QList<int>{BackLabel, InstrumentLabel};
        for (int i = 0; i < m_planeArrows.size(); ++i)
        {
            const bool on = i == arrow;
            Paint(m_planeArrows.at(i), on ? m_highlightPen : m_dimmedPen, on ? m_highlightBrush : m_dimmedBrush);
        }
        for (int i = InstrumentLabel; i <= BackLabel; ++i)
            m_labels.at(i)->setBrush(labels.contains(i) ? m_highlightBrush : m_dimmedBrush);
    }
    else
    {
        // No element, or a value out of range: the arena joins the plane items, already made
        // normal above.
        for (ArrowItem* arrow : qAsConst(m_arenaArrows))
            Paint(arrow, m_normalPen, m_normalBrush);
        for (int i = 0; i < ArenaPointLabelCount; ++i)
            m_labels.at(i)->setBrush(m_normalBrush);
        Paint(m_centerMarker, m_normalPen, m_normalBrush);
        Paint(m_offCenterMarker, m_normalPen, m_normalBrush);
    }

    // Covers the edge's whole run of elements, so LowerEdgeOffsetPos raises the lower arrows too,
    // though it lights none of them. Raised arrows lie at 2, over the other edge's at 1.
    const bool lowerLit = e >= LowerEdge0 && e <= LowerEdgeMidPoint2;
    const bool upperLit = e >= UpperEdge0 && e <= UpperEdgeMidPoint2;
    for (int i = LowerEdge90Arrow; i <= LowerEdgeMidArrow; ++i)
        m_arenaArrows.at(i)->setZValue(lowerLit ? 2 : 1);
    for (int i = UpperEdge90Arrow; i <= UpperEdgeMidArrow; ++i)
        m_arenaArrows.at(i)->setZValue(upperLit ? 2 : 1);
    m_centerMarker->setZValue(3);
    // The lower-edge 0° arrow passes over the off-centre point.
    m_offCenterMarker->setZValue(e == LowerEdge0 ? 1 : 3);
    m_planeArrows.at(FrontEdgeArrow)->setZValue(e == FrontEdge ? 2 : 1);
    m_planeArrows.at(BackEdgeArrow)->setZValue(e == BackEdge ? 2 : 1);

    // Worked out at each call, so the arrows return to the centre when an off-centre element is
    // left. Only the start moves; the tip is read back from the arrow and kept.
    const QPointF start = IsOffCenterElement(e) ? OffCenterPoint : CenterPoint;
    for (int i : {int(LowerEdgeMidArrow), int(UpperEdgeMidArrow)})
    {
        ArrowItem* arrow = m_arenaArrows.at(i);
        arrow->SetLine(QLineF(start, arrow->GetLine().p2()));
    }

    m_xAxis->setPen(m_axisPen);
    m_yAxis->setPen(m_axisPen);
}

void MeasurementHowToWidget::UpdateWidgetToDayMode(bool dayMode)
{
    const QString suffix = dayMode ? QStringLiteral("_day.png") : QStringLiteral(".png");
    const QPixmap planeLegend(QStringLiteral(":/Resources/kelvonPlaneMeasuringLegend") + suffix);
    const QPixmap arenaLegend(QStringLiteral(":/Resources/kelvonArenaMeasuringLegend") + suffix);
    const QColor normal = dayMode ? QColor(Qt::black) : QColor(Qt::white);
    // By day highlighted and normal share black, so a lit arrow differs from a normal one by its
    // solid line, and from the dimmed ones also by their grey.
    const QColor highlight = dayMode ? QColor(Qt::black) : QColor(Qt::yellow);
    m_axisPen.setColor(Qt::gray);
    m_normalPen.setColor(normal);
    m_dimmedPen.setColor(Qt::gray);
    m_highlightPen.setColor(highlight);
    m_normalBrush.setColor(normal);
    m_dimmedBrush.setColor(Qt::gray);
    m_highlightBrush.setColor(highlight);
    m_planeLegend->setPixmap(planeLegend);
    m_arenaLegend->setPixmap(arenaLegend);
    // Changing a pen or brush member does not reach the items painted with it earlier; the same
    // element is highlighted again to hand out the new colours.
    HighlightElement(m_element);
}
