#pragma once

#include <QList>
#include <QSharedPointer>
#include <QWidget>

#include <memory>

namespace CabinetEditors
{
enum class Quantity;
}
class ApplicationExtended_Interface;
class Loudspeaker;
class PushButtonTrevalo;
class Ui_PointSourceSettingsWidgetRelativeClass;

// A row of step buttons that change the selected cabinets of a point-source
// group relative to their own values: level, delay, x, y, z, horizontal and
// vertical angle; with Ctrl held the steps are coarse. Linked cabinets
// follow their source in level and delay and are not stepped there.
class PointSourceSettingsWidgetRelative : public QWidget
{
    Q_OBJECT

public:
    // With a null application the editor stays an empty widget.
    PointSourceSettingsWidgetRelative(ApplicationExtended_Interface* application, QWidget* parent);
    ~PointSourceSettingsWidgetRelative() override;

    void SetLoudspeakers(QList<QSharedPointer<Loudspeaker>> loudspeakers);
    void SetEnabled(bool enabled);
    // Shows or hides the position and angle buttons.
    void SetLayoutSectionVisible(bool visible);
    void SetSupportsHFAngle(bool supports);
    void SetSupportsTiltAngle(bool supports);
    // Sets the gap before the level buttons from the held flags.
    void UpdateLayout();

private slots:
    void on_pbLevelDec_clicked();
    void on_pbLevelInc_clicked();
    void on_pbDlyDec_clicked();
    void on_pbDlyInc_clicked();
    void on_pbXRelDec_clicked();
    void on_pbXRelInc_clicked();
    void on_pbYRelDec_clicked();
    void on_pbYRelInc_clicked();
    void on_pbZRelDec_clicked();
    void on_pbZRelInc_clicked();
    void on_pbHorRelDec_clicked();
    void on_pbHorRelInc_clicked();
    void on_pbVertRelDec_clicked();
    void on_pbVertRelInc_clicked();

private:
    // direction +1 or -1.
    void Step(CabinetEditors::Quantity quantity, int direction);
    QList<PushButtonTrevalo*> LayoutButtons() const;
    bool LayoutSectionPreference() const;

    // The form; the generated header stays inside the library.
    std::unique_ptr<Ui_PointSourceSettingsWidgetRelativeClass> m_ui;
    ApplicationExtended_Interface* m_app = nullptr;
    QList<QSharedPointer<Loudspeaker>> m_loudspeakers;
    bool m_enabled = true;
    bool m_layoutSectionVisible = true;
    bool m_supportsHFAngle = false;
    bool m_supportsTiltAngle = false;
    // What the level and delay columns grew by before the level buttons.
    int m_leadingGapAdded = 0;
};
