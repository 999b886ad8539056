// The configuration lock of the main-array panel (editing rows or their
// read-only summary) and the rigging options of a flown array: compression
// mode with its hoist, and the load-beam position on the flying frame.
#include "SourceGroups/UI/MainArraySettingsWidget.h"
#include "ui_MainArraySettingsWidget.h"

#include "Mechanics/Controller/RiggingHardware.h"
#include "Mechanics/Data/RiggingHardwareDescriptor_Interface.h"
#include "Project/Data/ProjectSettings.h"
#include "SourceGroups/Controller/MainArrayController.h"

#include <QSet>
#include <QVariantMap>

#include <cmath>

namespace
{
// Newtons: a hoist differing less than this from the array's force is the
// array's hoist.
constexpr double HoistForceTolerance = 0.001;

// The load-beam position of a flying frame, unless it already has it.
void SetLoadBeamPosition(RiggingHardware* frame, const QString& key)
{
    // A null frame is skipped, so callers can pass GetFlyingFrame() unchecked. The comparison
    // keeps an unchanged choice from reaching the frame's setter.
    if (frame && frame->GetLoadBeamPosition() != key)
        frame->SetLoadBeamPosition(key);
}
} // namespace

// The flag is stored before the virtual update, which reads it. With no array set that update
// returns at once, but the flag is kept and applies the next time the update runs.
void MainArraySettingsWidget::SetConfigurationEditable(bool editable)
{
    m_configurationEditable = editable;
    UpdateConfigurationIsEditable();
}

// Most sections exist twice, as an editing frame and as a read-only one. Both test the same
// capability with opposite signs of editable, so this method never shows the two together. A new
// section needs both halves here.
void MainArraySettingsWidget::UpdateConfigurationIsEditable()
{
    if (!m_mainArray || !ui)
        return;
    const bool editable = m_configurationEditable;
    const ProjectSettings* settings = Settings();
    const bool spatialAudio = IsPanorionEnabled();
    // The project settings may be null; Beamcraft then counts as not visible and both of its rows
    // stay hidden.
    const bool beamcraftVisible = settings && settings->IsBeamcraftVisible();
    const bool mirror = m_mainArray->SupportsMirrorMode();
    const bool compression = m_mainArray->SupportsCompressionMode();
    const bool loadBeam = m_mainArray->SupportsLoadBeam();
    const bool subs = !m_mainArray->GetSubLoudspeakers(true, false).isEmpty();
    const bool tops = !m_mainArray->GetTopLoudspeakers(true, false).isEmpty();

    for (QWidget* row : {ui->frmRow0, ui->frmRow1, ui->frmRow2, ui->frmRow3, ui->frmRow4})
        row->setVisible(editable);
    ui->frmRow5->setVisible(editable && mirror);
    // Needs a pair on top of mirror support: for an unpaired array that supports mirror mode,
    // frmRow5 shows while editing but this part stays hidden.
    ui->frmDriverPosTopsRight->setVisible(editable && mirror && m_mainArray->IsPair());
    ui->frmAdditionalRigging->setVisible(editable && (compression || loadBeam));
    ui->frmSubs->setVisible(editable && subs);
    ui->frmTops->setVisible(editable && tops);
    ui->frmFunctionGroup->setVisible(editable && spatialAudio);
    ui->frmContourCpl->setVisible(editable && m_mainArray->RequiresContourCpl());
    ui->frmBeamcraft->setVisible(editable && beamcraftVisible);

    for (QWidget* row : {ui->frmRow6, ui->frmRow7, ui->frmRow8, ui->frmCoordinatesReadOnly})
        row->setVisible(!editable);
    // Follows the mounting alone; hidden with its row while editing.
    ui->frmSplayToCartReadOnly->setVisible(m_mainArray->GetMounting() == Trevalo::MountingStackedCart);
    ui->frmLoadBeamPositionReadOnly->setVisible(!editable && loadBeam);
    ui->frmCompressionModeReadOnly->setVisible(!editable && compression);
    ui->frmSubsSectionReadOnly->setVisible(!editable && subs);
    ui->frmTopsSectionReadOnly->setVisible(!editable && tops);
    ui->hLine11->setVisible(!editable && (tops || subs));
    // A braced list in a range-for needs one element type; the casts give it QWidget* whatever the
    // class of each member.
    for (QWidget* widget : {static_cast<QWidget*>(ui->vLine15), static_cast<QWidget*>(ui->lblFunctionGroupCaption),
             static_cast<QWidget*>(ui->lblFunctionGroup)})
        widget->setVisible(!editable && spatialAudio);
    // The read-only delay stands in this row and goes with it.
    ui->frmRowBeamcraftReadOnly->setVisible(!editable && beamcraftVisible);
}

// Sets the same condition for the editing frame as UpdateConfigurationIsEditable(). It leaves
// early in read-only mode, because otherwise it would bring the editing frame back next to the
// summary.
void MainArraySettingsWidget::UpdateRiggingSection()
{
    if (!m_mainArray || !ui || !m_configurationEditable)
        return;
    ui->frmAdditionalRigging->setVisible(m_mainArray->SupportsLoadBeam() || m_mainArray->SupportsCompressionMode());
}

void MainArraySettingsWidget::on_pbCompressionModeEnable_Clicked(Qt::CheckState state)
{
    if (!m_mainArray)
    {
        UpdateCompressionModeUi();
        return;
    }
    // Only a full check counts as on; a partially checked state is treated as off.
    const bool on = state == Qt::Checked;
    if (m_mainArray->IsCompressionModeEnabled() == on)
        return;
    // The array may refuse: the switch then shows what it really has.
    m_mainArray->SetCompressionModeEnabled(on, /*force=*/false);
    UpdateCompressionModeUi();
}

void MainArraySettingsWidget::on_cbxCompressionHoist_activated(int index)
{
    if (!m_mainArray)
        return;
    // Each entry's item data is its force in newtons. With 5000 set, an entry of 5000.0005 differs
    // by 0.0005 and writes nothing, while 5001 is written.
    const double newtons = ui->cbxCompressionHoist->itemData(index).toDouble();
    if (std::abs(newtons - m_mainArray->GetCompressionForce()) >= HoistForceTolerance)
        m_mainArray->SetCompressionForce(newtons);
}

// Copies the array's compression state into the switch, the hoist box and the read-only summary,
// without writing to the array.
void MainArraySettingsWidget::UpdateCompressionModeUi()
{
    if (!m_mainArray || !ui)
        return;
    const bool on = m_mainArray->IsCompressionModeEnabled();
    const bool supported = m_mainArray->SupportsCompressionMode();
    ui->frmCompressionModeSettings->setVisible(supported);
    // The hoist can be chosen only while compression is on and Beamcraft is off.
    ui->cbxCompressionHoist->setEnabled(on && !m_mainArray->IsBeamcraftEnabled());
    ui->frmCompressionModeReadOnly->setVisible(supported);

    // A force that is none of the hoists selects none: the array's rating
    // is never shown as one it does not have.
    ComboBox* hoist = ui->cbxCompressionHoist;
    const double force = m_mainArray->GetCompressionForce();
    int selected = -1;
    // The loop ends at the first match. Without one, selected stays -1, which clears the box's
    // selection below.
    for (int i = 0; i < hoist->count() && selected < 0; ++i)
    {
        if (hoist->itemData(i).toDouble() == force)
            selected = i;
    }
    // blockSignals() returns the earlier state, and restoring that instead of false keeps a block
    // set by a caller in force.
    bool blocked = hoist->blockSignals(true);
    hoist->setCurrentIndex(selected);
    hoist->blockSignals(blocked);

    blocked = ui->pbCompressionModeEnable->blockSignals(true);
    ui->pbCompressionModeEnable->setChecked(on);
    ui->pbCompressionModeEnable->blockSignals(blocked);

    // Must follow setCurrentIndex(), since currentText() reads the new selection. Compression off
    // gives "Off"; on with a force that matches no entry gives "--".
    const QString summary = !on ? tr("Off") : (selected >= 0 ? hoist->currentText() : QStringLiteral("--"));
    ui->lblCompressionModeReadOnlyValue->setText(QStringLiteral("%1").arg(summary));

    // A cart compresses without a choice of hoist.
    const bool cart = m_mainArray->GetMounting() == Trevalo::MountingStackedCart;
    ui->lblHoistLoad->setVisible(!cart);
    hoist->setVisible(!cart);
}

void MainArraySettingsWidget::on_cbxLoadBeamPosition_activated(int index)
{
    if (!m_mainArray)
        return;
    const QString key = ui->cbxLoadBeamPosition->itemData(index).toString();
    SetLoadBeamPosition(m_mainArray->GetFlyingFrame(), key);
    // The array returned by GetNext(), if there is one, gets the same key, so both flying frames
    // carry the same load-beam position.
    if (const QSharedPointer<MainArrayController> partner = m_mainArray->GetNext())
        SetLoadBeamPosition(partner->GetFlyingFrame(), key);
}

void MainArraySettingsWidget::UpdateLoadBeamUi()
{
    if (!m_mainArray || !ui)
        return;
    const bool supported = m_mainArray->SupportsLoadBeam();
    ui->lblLoadBeamOrientation->setVisible(supported);
    ui->cbxLoadBeamPosition->setVisible(supported);
    ui->frmLoadBeamPositionReadOnly->setVisible(supported);
    RiggingHardware* frame = m_mainArray->GetFlyingFrame();
    // Visibility is already set at this point, so an array without load-beam support still has its
    // controls hidden. The entries of the box are left as they were.
    if (!supported || !frame)
        return;
    const auto* descriptor = qobject_cast<RiggingHardwareDescriptor_Interface*>(frame->GetDescriptor());
    if (!descriptor)
        return;
    ComboBox* box = ui->cbxLoadBeamPosition;
    const bool blocked = box->blockSignals(true);
    // The nesting is load-beam type, then "loadBeamPositions", then position key, then a map
    // holding "displayName". A missing level yields an empty map, so the box ends up empty rather
    // than failing.
    const QVariantMap positions = descriptor->GetLoadBeamTypesMap()
                                      .toMap()
                                      .value(frame->GetLoadBeamType())
                                      .toMap()
                                      .value(QStringLiteral("loadBeamPositions"))
                                      .toMap();
    const QSet<QString> supportedNames = m_mainArray->GetSupportedLoadBeamPositions();
    // Clearing and refilling change the current index, so this has to stay inside the signal
    // block.
    box->clear();
    // A QVariantMap walks its keys in ascending order.
    for (auto it = positions.cbegin(); it != positions.cend(); ++it)
    {
        const QString name = it.value().toMap().value(QStringLiteral("displayName")).toString();
        // The filter compares display names, but the item data is the key, which is what the
        // activated handler passes to the frame.
        if (supportedNames.contains(name))
            box->addItem(name, it.key());
    }
    // A single entry leaves nothing to choose, so the box is enabled from two entries on, and only
    // with Beamcraft off.
    box->setEnabled(box->count() >= 2 && !m_mainArray->IsBeamcraftEnabled());
    const int current = box->findData(frame->GetLoadBeamPosition());
    // If the frame's position is not listed, findData() gives -1: with three entries the first is
    // displayed, with none the selection is empty. The frame itself is not changed.
    box->setCurrentIndex(current >= 0 ? current : (box->count() > 0 ? 0 : -1));
    box->blockSignals(blocked);
    ui->lblLoadBeamPositionReadOnlyValue->setText(box->currentText());
}
