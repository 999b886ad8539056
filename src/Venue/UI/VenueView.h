#pragma once

#include <QList>
#include <QWidget>

class ApplicationExtended_Interface;
class QAction;
class QListWidget;
class QSplitter;

// The venue page: the venue's planes beside the page's work area, divided
// by a splitter whose sizes the main window remembers between visits. The
// main window installs itself as the page's event filter for its page
// walk.
class VenueView : public QWidget
{
    Q_OBJECT

public:
    // Without its widgets: SetupUi builds them.
    VenueView(ApplicationExtended_Interface* application, QWidget* parent);

    void SetupUi();
    // Each time the page becomes current, with the sizes the main window
    // remembers for it: the splitter takes them when the list is not empty
    // and its first entry is above 0.
    void Activate(QList<int> sizes);
    void Update();

    // A button for the venue database's command below the title, until
    // the page's "Venue" menu holds the command.
    void AddVenueDatabaseEntry(QAction* action);

    QSplitter* GetSplitter() const;
    // The names of the planes the page lists.
    QStringList GetPlaneNames() const;

private:
    ApplicationExtended_Interface* m_application = nullptr;
    QSplitter* m_splitter = nullptr;
    QListWidget* m_planes = nullptr;
};
