#pragma once

#include <QList>
#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class LoudspeakerTableView;
class MainArrayLoudspeakersSettingsWidgetRelative;
class MainArrayController;
class QLabel;

// The settings panel of one main array, 546 pixels wide: for now its
// cabinet table and the level steps of the selected cabinets.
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

public slots:
    // The selected cabinets (with a pair's partner cabinets at the same
    // places) go to the cabinet editors, in the array's order.
    void OnTableSelectionChanged(QList<quint64> ids);

signals:
    void ScrollToWidget(QWidget* widget, int xmargin, int ymargin);
    void AboutToDelete();

protected:
    ApplicationExtended_Interface* m_application = nullptr;
    QSharedPointer<MainArrayController> m_mainArray;
    bool m_configurationEditable = true;
    LoudspeakerTableView* m_table = nullptr;
    MainArrayLoudspeakersSettingsWidgetRelative* m_relativeEditor = nullptr;
    QLabel* m_caption = nullptr;
};
