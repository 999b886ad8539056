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
class Ui_SubArrayLoudspeakerSettingsWidgetRelativeClass;

// A row of step buttons that change the selected positions of a SUB array
// relative to their own values: level, x, y, horizontal angle and delay;
// with Ctrl held the steps are coarse. It is handed the base cabinet of
// each selected position.
class SubArrayLoudspeakerSettingsWidgetRelative : public QWidget
{
    Q_OBJECT

public:
    // With a null application the editor stays an empty widget.
    SubArrayLoudspeakerSettingsWidgetRelative(ApplicationExtended_Interface* application, QWidget* parent);
    ~SubArrayLoudspeakerSettingsWidgetRelative() override;

    void SetLoudspeakers(QList<QSharedPointer<Loudspeaker>> loudspeakers);
    QList<QSharedPointer<Loudspeaker>> GetLoudspeakers() const { return m_loudspeakers; }
    void SetEnabled(bool enabled);

private slots:
    void on_pbLevelDec_clicked();
    void on_pbLevelInc_clicked();
    void on_pbXRelDec_clicked();
    void on_pbXRelInc_clicked();
    void on_pbYRelDec_clicked();
    void on_pbYRelInc_clicked();
    void on_pbHorRelDec_clicked();
    void on_pbHorRelInc_clicked();
    void on_pbDlyDec_clicked();
    void on_pbDlyInc_clicked();

private:
    // direction +1 or -1.
    void Step(CabinetEditors::Quantity quantity, int direction);

    // The form; the generated header stays inside the library.
    std::unique_ptr<Ui_SubArrayLoudspeakerSettingsWidgetRelativeClass> m_ui;
    ApplicationExtended_Interface* m_app = nullptr;
    QList<QSharedPointer<Loudspeaker>> m_loudspeakers;
    bool m_enabled = true;
};
