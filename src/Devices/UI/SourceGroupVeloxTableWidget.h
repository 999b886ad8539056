#pragma once

#include <QList>
#include <QSharedPointer>
#include <QWidget>

class AmplifierOutputChannel;
class ApplicationExtended_Interface;
class QScrollArea;
class QTableView;
class QVBoxLayout;
class SourceGroupPatchingTableView;
class SourceGroup_Abstract;

// The patch tables of the selected source groups, one under the other in
// one scroll area below one header row. Remote-ID numbering that runs off
// the end of a table continues in the next one.
class SourceGroupVeloxTableWidget : public QWidget
{
    Q_OBJECT

public:
    SourceGroupVeloxTableWidget(ApplicationExtended_Interface* application, QWidget* parent);

    QList<SourceGroupPatchingTableView*> GetTables() const { return m_tables; }
    QTableView* GetHeader() const { return m_header; }
    // The header's captions, column by column (empty for the filler and
    // the two columns the "Filter" caption spans as well).
    static QStringList HeaderCaptions();

public slots:
    void OnSourcesSelected(const QList<QSharedPointer<SourceGroup_Abstract>>& groups);
    void OnTableViewIncrementReachedLastRow(AmplifierOutputChannel* startAmplifierChannel, bool reverse);

private slots:
    void OnSourceGroupAboutToBeRemoved(const QSharedPointer<SourceGroup_Abstract>& group);
    void OnApplicationReset();

private:
    void UpdateHeaderColumns();

    ApplicationExtended_Interface* m_application = nullptr;
    QTableView* m_header = nullptr;
    QScrollArea* m_scrollArea = nullptr;
    QWidget* m_stack = nullptr;
    QVBoxLayout* m_stackLayout = nullptr;
    QList<SourceGroupPatchingTableView*> m_tables;
};
