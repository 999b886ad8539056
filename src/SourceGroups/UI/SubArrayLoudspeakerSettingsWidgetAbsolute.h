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
class SubArray;
class Ui_SubArrayLoudspeakerSettingsWidgetAbsoluteClass;

// One row of fields that sets absolute values on the selected positions of
// a SUB array: cabinets per position, type, level, x, y, horizontal angle
// and delay. It is handed the base cabinet of each selected position; the
// cabinets stacked on a position follow their base. Where the positions
// differ a field shows the value of the representative position (the first
// in a symmetric array, else the last) with the different-values mark.
class SubArrayLoudspeakerSettingsWidgetAbsolute : public QWidget
{
    Q_OBJECT

public:
    // With a null application the editor stays an empty widget.
    SubArrayLoudspeakerSettingsWidgetAbsolute(
        ApplicationExtended_Interface* application, QSharedPointer<SubArray> subArray, QWidget* parent);
    ~SubArrayLoudspeakerSettingsWidgetAbsolute() override;

    // A null array also stops following the held cabinets.
    void SetSubArray(QSharedPointer<SubArray> subArray);
    // An empty list stops following the held cabinets and leaves the fields.
    void SetLoudspeakers(QList<QSharedPointer<Loudspeaker>> loudspeakers);
    QList<QSharedPointer<Loudspeaker>> GetLoudspeakers() const { return m_loudspeakers; }
    QSharedPointer<SubArray> GetSubArray() const { return m_subArray; }
    void SetEnabled(bool enabled);

    void UpdateLoudspeakerTypes();
    void UpdateNoOfCabinets();
    void UpdateLoudspeakerTypeLayout();

private slots:
    void on_cbxLoudspeakerType_activated(int index);
    void OnNoOfCabinetsValueChanged();
    void OnLoudspeakerTypeChanged();
    void OnNumberOfCabinetsChanged();
    void OnLinkModeChanged();

private:
    QSharedPointer<Loudspeaker> Representative() const;
    // Shows each value field of one of the quantities.
    void ShowValues(const QList<CabinetEditors::Quantity>& quantities);

    // The form; the generated header stays inside the library.
    std::unique_ptr<Ui_SubArrayLoudspeakerSettingsWidgetAbsoluteClass> m_ui;
    ApplicationExtended_Interface* m_app = nullptr;
    QList<QSharedPointer<Loudspeaker>> m_loudspeakers;
    // The value fields, which both the edit and the show go over.
    QList<CabinetEditors::ValueField> m_valueFields;
    QSharedPointer<SubArray> m_subArray;
    bool m_enabled = true;
    bool m_mixed = false;
    // What the type box gives (negative) so that the fields keep to their
    // columns as those grow.
    int m_typeWidthAdded = 0;
};
