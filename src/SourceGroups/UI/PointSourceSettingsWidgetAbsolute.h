#pragma once

#include "SourceGroups/UI/CabinetEditorSupport.h"

#include <QList>
#include <QSharedPointer>
#include <QWidget>

#include <functional>
#include <memory>

class ApplicationExtended_Interface;
class LineEdit;
class Loudspeaker;
class PointSourceGroup;
class QWidget;
class Ui_PointSourceSettingsWidgetAbsoluteClass;

// One row of fields that shows and sets absolute values on the cabinets
// selected in the cabinet table of a point-source group: link, type,
// level, delay, filters, mute, mounting point, aiming, rotation and splay.
// Where the cabinets differ a field shows the value of the representative
// cabinet (the first in a symmetric group, else the last) with the
// different-values mark. It follows the held cabinets' signals.
class PointSourceSettingsWidgetAbsolute : public QWidget
{
    Q_OBJECT

public:
    // With a null application the editor stays an empty widget.
    PointSourceSettingsWidgetAbsolute(ApplicationExtended_Interface* app, QWidget* parent);
    ~PointSourceSettingsWidgetAbsolute() override;

    // A null group also stops following the held cabinets.
    void SetPointSourceGroup(QSharedPointer<PointSourceGroup> const& group);
    // An empty list stops following the held cabinets and leaves the fields.
    void SetLoudspeakers(QList<QSharedPointer<Loudspeaker>> loudspeakers);
    void SetEnabled(bool enabled);
    void SetLayoutSectionVisible(bool visible);
    void SetSupportsHFAngle(bool supported);
    void SetSupportsTiltAngle(bool supported);

private slots:
    void on_cbxLoudspeakerType_activated(int index);
    void on_cbxRotationAngleAbs_activated(int index);
    void on_cbxSplayAngle_activated(int index);
    void on_pbFilter1_StateChanged(Qt::CheckState state);
    void on_pbFilter2_StateChanged(Qt::CheckState state);
    void on_pbDelayDec_clicked();
    void on_pbDelayInc_clicked();
    void on_pbLink_StateChanged(Qt::CheckState state) const;
    void on_pbMute_StateChanged(Qt::CheckState state) const;
    void OnMuteChanged();
    void OnSwitchChanged();
    void OnSplayAnglesChanged();
    void OnRotationAnglesChanged();
    void OnLoudspeakerTypeChanged();
    void OnMeasuringUnitsChanged();
    void OnLinkingChanged();

private:
    void UpdateLoudspeakerTypes();
    void UpdateRotationAngles();
    void UpdateSplayAngles();
    void UpdateFilters();
    void UpdateMute();
    void UpdateLinking();
    void UpdateLayout();

    bool IsSymmetric() const;
    QSharedPointer<Loudspeaker> Representative() const;
    QList<QWidget*> LayoutSectionWidgets() const;
    void ApplyLayoutSectionPreference();
    // Shows each value field of one of the quantities.
    void ShowValues(const QList<CabinetEditors::Quantity>& quantities);
    void StepDelay(int direction);
    QString FormatAngleItem(double degrees) const;

    // The form; the generated header stays inside the library.
    std::unique_ptr<Ui_PointSourceSettingsWidgetAbsoluteClass> m_ui;
    ApplicationExtended_Interface* m_app = nullptr;
    QList<QSharedPointer<Loudspeaker>> m_loudspeakers;
    // The value fields, which both the edit and the show go over.
    QList<CabinetEditors::ValueField> m_valueFields;
    QSharedPointer<PointSourceGroup> m_pointSourceGroup;
    bool m_enabled = true;
    bool m_layoutSectionVisible = true;
    bool m_supportsHFAngle = false;
    bool m_supportsTiltAngle = false;
};
