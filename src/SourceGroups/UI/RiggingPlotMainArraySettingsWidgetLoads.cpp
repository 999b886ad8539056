// The pick points, loads and flying-adapter pick point of the rigging
// panel's reference array. A cell whose value does not apply shows "--",
// one without a valid result "invalid".

#include "Common/Controller/ApplicationExtended_Interface.h"
#include "Mechanics/Controller/RiggingHardware.h"
#include "SharedViews/UI/SourceGroupsUiSupport.h"
#include "SourceGroups/Controller/MainArrayController.h"
#include "SourceGroups/UI/RiggingPlotMainArraySettingsWidget.h"
#include "Utility/Controller/StringHelpers.h"
#include "Utility/Controller/ToolkitSettings.h"

#include <cmath>

namespace
{
// The free functions borrow the panel's tr(), so both placeholder words are looked up in the
// translation context of the widget class.
QString Dashes()
{
    return RiggingPlotMainArraySettingsWidget::tr("--");
}

QString Invalid()
{
    return RiggingPlotMainArraySettingsWidget::tr("invalid");
}
} // namespace

// A limit equal to the weight already counts as overloaded: 500 against a weight of 500 gives
// true, 501 gives false. SingleLoadText and UpdatePickpoints both ask here, so the load cell and
// the pick point cells switch at the same weight.
bool RiggingPlotMainArraySettingsWidget::SinglePickpointOverloaded(double weight, double maxLoadSinglePickpoint)
{
    return maxLoadSinglePickpoint <= weight;
}

// Zero and negative loads stand for a missing result and read "invalid"; a NaN does too, since its
// comparison is false. The caller decides beforehand whether a load applies, because this function
// cannot return dashes.
QString RiggingPlotMainArraySettingsWidget::LoadText(double kilograms, Units::MeasuringUnits units)
{
    return kilograms > 0.0 ? StringHelpers::FormatMeasuringValueWithUnit(kilograms, Units::Weight, units, 0, true)
                           : Invalid();
}

// The order of the tests ranks the reasons: compression mode comes before an invalid result, and
// that before overloading. With a weight of 800 and a limit of 750 the text is "invalid" if valid
// is false and "--" if it is true; with a limit of 900 and a valid result the weight itself is
// shown.
QString RiggingPlotMainArraySettingsWidget::SingleLoadText(
    double weight, double maxLoadSinglePickpoint, bool compression, bool valid, Units::MeasuringUnits units)
{
    if (compression)
        return Dashes();
    if (!valid)
        return Invalid();
    if (SinglePickpointOverloaded(weight, maxLoadSinglePickpoint))
        return Dashes();
    return StringHelpers::FormatMeasuringValueWithUnit(weight, Units::Weight, units, 0, true);
}

// Both parts share one state, so the text is "-- (--)" when not permitted, even if the result is
// invalid as well, and "invalid (invalid)" when permitted without a result. A hole of 7 reads
// "7.0", followed by the position in brackets.
QString RiggingPlotMainArraySettingsWidget::FlyingAdapterPickpointText(
    bool permitted, bool valid, double hole, double position, Units::MeasuringUnits units)
{
    QString holeText;
    QString positionText;
    if (!permitted)
        holeText = positionText = Dashes();
    else if (!valid)
        holeText = positionText = Invalid();
    else
    {
        holeText = QString::number(hole, 'f', 1);
        positionText = StringHelpers::FormatMeasuringValueWithUnit(position, Units::ShortLength, units, 1, true);
    }
    // The two-argument arg() fills both places in one pass, so nothing inside the first text can
    // be taken for a place marker.
    return QStringLiteral("%1 (%2)").arg(holeText, positionText);
}

// Fills the cells from the reference array's flying frame, or with dashes where it has none in
// use. Each path past the null check ends in UpdateFlyingAdapterPickpoint; the load cells are left
// to UpdateLoadLimits.
void RiggingPlotMainArraySettingsWidget::UpdatePickpoints()
{
    if (!m_referenceMainArray)
        return;
    const Units::MeasuringUnits units = ToolkitSettings::Current().GetMeasuringUnits();
    const auto coordinate = [units](double metres) {
        return StringHelpers::FormatMeasuringValueWithUnit(metres, Units::Length, units, 2, true);
    };
    const auto position = [units](double metres) {
        return StringHelpers::FormatMeasuringValueWithUnit(metres, Units::ShortLength, units, 1, true);
    };
    // The cells form two groups because compression mode blanks only the single pick point, while
    // an array that is not flown blanks both. A new cell must join one of the lists, or it keeps
    // the previous array's text.
    QLabel* const pickCells[] = {m_ui.lblRearPickX, m_ui.lblRearPickY, m_ui.lblRearPickptHole, m_ui.lblRearPickptPos,
        m_ui.lblFrontPickX, m_ui.lblFrontPickY, m_ui.lblFrontPickptHole, m_ui.lblFrontPickptPos, m_ui.lblDistX,
        m_ui.lblDistY};
    QLabel* const singleCells[] = {
        m_ui.lblSinglePickX, m_ui.lblSinglePickY, m_ui.lblSinglePickptHole, m_ui.lblSinglePickptPos};
    // The frame may be null. The test for it stands first in the condition below, and the code
    // after the early return relies on it when it uses the pointer.
    const RiggingHardware* frame = m_referenceMainArray->GetFlyingFrame();
    // An array without flying hardware has no pick points: the previous
    // array's figures must not stay on display as if they were its own.
    const bool flown = frame && m_referenceMainArray->GetFlyingFrameCount() > 0 && m_referenceMainArray->IsFlown();
    if (!flown)
    {
        for (QLabel* cell : pickCells)
            cell->setText(Dashes());
        for (QLabel* cell : singleCells)
            cell->setText(Dashes());
        // The adapter text is worked out from the array and not from the frame, so it is refreshed
        // on this path too before returning.
        UpdateFlyingAdapterPickpoint();
        return;
    }
    const Point rear = frame->GetRearPickpoint();
    const Point front = frame->GetFrontPickpoint();
    m_ui.lblRearPickX->setText(coordinate(rear.x()));
    m_ui.lblRearPickY->setText(coordinate(rear.y()));
    m_ui.lblRearPickptHole->setText(frame->GetPickpointDescription(frame->GetRearPickpointHole()));
    m_ui.lblRearPickptPos->setText(position(frame->GetRearPickpointPos()));
    m_ui.lblFrontPickX->setText(coordinate(front.x()));
    m_ui.lblFrontPickY->setText(coordinate(front.y()));
    m_ui.lblFrontPickptHole->setText(frame->GetPickpointDescription(frame->GetFrontPickpointHole()));
    m_ui.lblFrontPickptPos->setText(position(frame->GetFrontPickpointPos()));
    // The distances are shown without a sign, whichever pick point has the larger coordinate: rear
    // 1.2 and front 3.7 give 2.5, and so do the same values swapped.
    m_ui.lblDistX->setText(coordinate(std::abs(rear.x() - front.x())));
    m_ui.lblDistY->setText(coordinate(std::abs(rear.y() - front.y())));

    // Compression mode takes away only the single pick point; the rear and front cells filled
    // above keep their values.
    if (m_referenceMainArray->IsCompressionModeEnabled())
    {
        for (QLabel* cell : singleCells)
            cell->setText(Dashes());
    }
    else
    {
        const bool overloaded = SinglePickpointOverloaded(
            m_referenceMainArray->GetWeight(), m_referenceMainArray->GetMaxLoadSinglePickpoint());
        const bool valid = frame->IsSinglePickpointValid();
        const Point single = frame->GetSinglePickpoint();
        m_ui.lblSinglePickX->setText(overloaded ? Dashes() : coordinate(single.x()));
        m_ui.lblSinglePickY->setText(overloaded ? Dashes() : coordinate(single.y()));
        // Invalid is tested before overloaded, in the same order as in SingleLoadText, so the
        // hole, the position and the single load give the same reason when both hold.
        m_ui.lblSinglePickptHole->setText(!valid ? Invalid()
                : overloaded                     ? Dashes()
                             : frame->GetSinglePickpointDescription(frame->GetSinglePickpointHole()));
        m_ui.lblSinglePickptPos->setText(!valid ? Invalid()
                : overloaded                    ? Dashes()
                                                : position(frame->GetSinglePickpointPos()));
    }
    UpdateFlyingAdapterPickpoint();
}

void RiggingPlotMainArraySettingsWidget::UpdateLoadLimits()
{
    if (!m_referenceMainArray)
        return;
    const RiggingHardware* frame = m_referenceMainArray->GetFlyingFrame();
    // This is the same test as in UpdatePickpoints. The two must stay alike, or loads would stand
    // beside dashed pick points.
    const bool flown = frame && m_referenceMainArray->GetFlyingFrameCount() > 0 && m_referenceMainArray->IsFlown();
    if (!flown)
    {
        for (QLabel* cell : {m_ui.lblFrontLoad, m_ui.lblRearLoad, m_ui.lblSingleLoad})
            cell->setText(Dashes());
        return;
    }
    const Units::MeasuringUnits units = ToolkitSettings::Current().GetMeasuringUnits();
    // Front and rear loads carry no validity flag, so LoadText judges them by their value alone.
    // The single load is the array's whole weight, which says nothing about validity, and
    // therefore needs the frame's flag.
    m_ui.lblFrontLoad->setText(LoadText(m_referenceMainArray->GetFrontLoad(), units));
    m_ui.lblRearLoad->setText(LoadText(m_referenceMainArray->GetRearLoad(), units));
    m_ui.lblSingleLoad->setText(
        SingleLoadText(m_referenceMainArray->GetWeight(), m_referenceMainArray->GetMaxLoadSinglePickpoint(),
            m_referenceMainArray->IsCompressionModeEnabled(), frame->IsSinglePickpointValid(), units));
}

void RiggingPlotMainArraySettingsWidget::UpdateFlyingAdapterPickpoint()
{
    if (!m_referenceMainArray)
        return;
    // This series' adapter has no holes to name.
    const bool withoutHoles = m_referenceMainArray->GetLoudspeakerSeriesName() == QLatin1String("Garnet");
    // The call below fills these three. Note the order: it takes position before hole, while
    // FlyingAdapterPickpointText takes hole before position. Both are doubles, so the compiler
    // would not notice a swap.
    bool valid = false;
    double position = 0.0;
    double hole = 0.0;
    m_referenceMainArray->CalculateFlyingAdapterPickpoint(valid, position, hole);
    // A series without adapter support hides both rows and leaves their texts as they were. The
    // setVisible calls further down bring the rows back when an array with an adapter follows.
    if (!m_referenceMainArray->SupportsFlyingAdapter())
    {
        m_ui.frmRow12->hide();
        m_ui.frmRow13->hide();
        return;
    }
    m_ui.lblFlyingAdapterPickpointRowHeader->setText(
        tr("%1 Flying adapter pickpt.:").arg(m_referenceMainArray->GetAdapterTypeString()));
    m_ui.frmRow12->setVisible(!withoutHoles);
    m_ui.frmRow13->setVisible(!withoutHoles);
    m_ui.lblFlyingAdapterPickpoint->setText(FlyingAdapterPickpointText(m_referenceMainArray->FlyingAdapterPermitted(),
        valid, hole, position, ToolkitSettings::Current().GetMeasuringUnits()));
}

// For a pair the caption gains "(L)", since the figures are those of the left hang; the tool tip
// set in UpdateToolTips spells this out.
void RiggingPlotMainArraySettingsWidget::UpdateCaptions()
{
    if (m_referenceMainArray)
        m_ui.lblPickpointsAndLoadCaption->setText(
            m_referenceMainArray->IsPair() ? tr("Pickpoints and load (L)") : tr("Pickpoints and load"));
}

void RiggingPlotMainArraySettingsWidget::UpdateToolTips()
{
    // A single array gets an empty tool tip, which removes the one a previously shown pair may
    // have left.
    if (m_referenceMainArray)
        m_ui.lblPickpointsAndLoadCaption->setToolTip(
            m_referenceMainArray->IsPair() ? tr("This section shows the data of the left array hang") : QString());
    const QString adapter =
        tr("The flying adapter pickpoint value only specifies the hole that is closest to the actual pickpoint.\n"
           "The actual pickpoint may differ from the hole position. Therefore the actual angle might deviate from "
           "the simulated angle.");
    // The casts give the braced list one element type, which the loop needs for its deduction even
    // if the form's widgets are of different classes.
    for (QWidget* widget : {static_cast<QWidget*>(m_ui.lblFlyingAdapterPickpointRowHeader),
             static_cast<QWidget*>(m_ui.lblFlyingAdapterPickpoint), static_cast<QWidget*>(m_ui.lblFlyingAdapterNote)})
        widget->setToolTip(adapter);
}
