#pragma once

#include <QItemEditorFactory>
#include <QString>

// Gives Qt's transient text editors the style class of the persistent
// ones.
class ItemEditorFactory : public QItemEditorFactory
{
public:
    ItemEditorFactory();
    ~ItemEditorFactory() override;

    void setCustomStyle(const QString& styleClass);
    QString getCustomStyle() const;

    QWidget* createEditor(int userType, QWidget* parent) const override;

    // The factory of the tables' name columns, whose editors take the
    // selected row's style; one for the whole program, since a delegate
    // does not own the factory it is given.
    static ItemEditorFactory* SelectedRowEditors();

private:
    QString m_customStyle;
};
