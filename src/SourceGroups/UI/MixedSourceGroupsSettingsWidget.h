#pragma once

#include "Utility/Data/Point.h"

#include <QList>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class DoubleSpinBox;
class SourceGroup_Abstract;

// The panel of a selection of source groups of different kinds: the
// common origin as three fields. The first group is the reference. In
// absolute editing a typed coordinate goes to every group; in relative
// editing the step buttons move every group by the step.
class MixedSourceGroupsSettingsWidget : public QWidget
{
    Q_OBJECT

public:
    // With a null application the panel stays empty.
    MixedSourceGroupsSettingsWidget(ApplicationExtended_Interface* app, QWidget* parent);
    ~MixedSourceGroupsSettingsWidget() override;

    void SetSourceGroups(const QList<QSharedPointer<SourceGroup_Abstract>>& sourceGroups);
    QList<QSharedPointer<SourceGroup_Abstract>> GetSourceGroups() const { return m_sourceGroups; }
    void SetRelativeEditing(bool relative);
    void Update();
    void UpdateOrigin();
    bool ReferenceSourceIsMainArray() const;

private slots:
    void OnDsbOriginXValueChanged(double value);
    void OnDsbOriginYValueChanged(double value);
    void OnDsbOriginZValueChanged(double value);
    void OnSourceGroupOriginChanged();
    void OnSourceGroupRemoved(QSharedPointer<SourceGroup_Abstract> sourceGroup);

private:
    enum Axis
    {
        AxisX,
        AxisY,
        AxisZ
    };

    void SetupUi();
    void UpdateOriginX();
    void UpdateOriginY();
    void UpdateOriginZ();
    void ClearOriginIfNeeded();
    void UpdateDisabledStatesOfGuiControls();
    void MoveSourceGroupOrigins(const Point& delta);
    void OnValueChanged(Axis axis, double value);
    // The point with value on the axis and 0 on the others.
    static Point AlongAxis(Axis axis, double value);
    DoubleSpinBox* Field(Axis axis) const;
    // The reference's coordinate as its field shows it (y of a pair as
    // the distance from the centre line).
    double ShownCoordinate(Axis axis) const;
    void ShowCoordinate(Axis axis);

    ApplicationExtended_Interface* m_app = nullptr;
    QList<QSharedPointer<SourceGroup_Abstract>> m_sourceGroups;
    DoubleSpinBox* m_dsbOriginX = nullptr;
    DoubleSpinBox* m_dsbOriginY = nullptr;
    DoubleSpinBox* m_dsbOriginZ = nullptr;
    bool m_relativeEditing = true;
};
