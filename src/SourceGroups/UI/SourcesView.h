#pragma once

#include <QSharedPointer>
#include <QWidget>

class ApplicationExtended_Interface;
class QLabel;
class QPrinter;
class SourceGroup_Abstract;

// The sources page: the diagrams and settings of the selected source
// group (main array, SUB array or point-source group), and the printouts
// of that group.
class SourcesView : public QWidget
{
    Q_OBJECT

public:
    // Without its widgets: SetupUi builds them.
    SourcesView(ApplicationExtended_Interface* application, QWidget* parent);

    void SetupUi();
    // Refreshes the page, with screen updates suspended meanwhile.
    void Update();

    // Each printout takes the printer and draws all of its pages; the main
    // array's acoustic printout and the point-source printout are in
    // landscape, the main array's setup printout in portrait (nothing at
    // all when the selected group is not a main array).
    void PrintMainArrayAcoustic(QPrinter* printer);
    void PrintMainArraySetup(QPrinter* printer);
    void PrintPointSourceGroup(QPrinter* printer);
    void PrintSubArrayDesign(QPrinter* printer);

    // The selected group's name as the page shows it.
    QString GetShownSourceGroupName() const;

signals:
    // A change on the page that marks the project changed.
    void Modified();

private:
    QSharedPointer<SourceGroup_Abstract> SelectedSourceGroup() const;
    QString SelectedSourceGroupName() const;

    ApplicationExtended_Interface* m_application = nullptr;
    QLabel* m_selectedSourceGroup = nullptr;
};
