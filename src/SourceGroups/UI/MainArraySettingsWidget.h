#pragma once

#include <QList>
#include <QSharedPointer>
#include <QWidget>

#include <memory>

class ApplicationExtended_Interface;
class LoudspeakerTableView;
class MainArrayLoudspeakersSettingsWidgetRelative;
class MainArrayController;
class QLabel;
class Ui_MainArraySettingsWidgetClass;

// The settings panel of one main array, 546 pixels wide: the general
// settings rows, the sections of its filters, the cabinet editors and the
// cabinet table.
class MainArraySettingsWidget : public QWidget
{
    Q_OBJECT

public:
    // With a null application the panel stays an empty widget.
    MainArraySettingsWidget(ApplicationExtended_Interface* application, QWidget* parent = nullptr);
    ~MainArraySettingsWidget() override;

    // A null pointer empties the panel.
    void SetMainArray(const QSharedPointer<MainArrayController>& mainArray);
    QSharedPointer<MainArrayController> GetMainArray() const;
    void SetConfigurationEditable(bool editable);
    bool IsConfigurationEditable() const;
    void ShowBeamcraftSection(bool show);
    LoudspeakerTableView* GetLoudspeakerTable() const;
    MainArrayLoudspeakersSettingsWidgetRelative* GetRelativeEditor() const;
    // Null for a panel built without an application.
    Ui_MainArraySettingsWidgetClass* GetForm() const;

public slots:
    // The selected cabinets (with a pair's partner cabinets at the same
    // places) go to the cabinet editors, in the array's order.
    void OnTableSelectionChanged(QList<quint64> ids);

signals:
    void ScrollToWidget(QWidget* widget, int xmargin, int ymargin);
    void AboutToDelete();

protected:
    // Units, steps and visibility of the form's controls.
    virtual void ConfigureUi();

private:
    // The series that can assemble main arrays, in the plug-ins' order.
    void FillLoudspeakerSeries();
    // Hoist loads in newtons.
    void FillHoistLoads();

protected:
    ApplicationExtended_Interface* m_application = nullptr;
    std::unique_ptr<Ui_MainArraySettingsWidgetClass> ui;
    QSharedPointer<MainArrayController> m_mainArray;
    bool m_configurationEditable = true;
    LoudspeakerTableView* m_table = nullptr;
    MainArrayLoudspeakersSettingsWidgetRelative* m_relativeEditor = nullptr;
    QLabel* m_caption = nullptr;
};
