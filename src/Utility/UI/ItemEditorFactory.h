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

private:
    QString m_customStyle;
};
