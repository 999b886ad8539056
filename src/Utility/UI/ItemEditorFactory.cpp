/*
 * Lets Qt's default factory build the editor, then changes only those made for strings: they get
 * the style class, if one is set, an arrow cursor and no context menu.
 */
#include "Utility/UI/ItemEditorFactory.h"

#include <QVariant>
#include <QWidget>

ItemEditorFactory::ItemEditorFactory() = default;

ItemEditorFactory::~ItemEditorFactory() = default;

void ItemEditorFactory::setCustomStyle(const QString& styleClass)
{
    m_customStyle = styleClass;
}

QString ItemEditorFactory::getCustomStyle() const
{
    return m_customStyle;
}

QWidget* ItemEditorFactory::createEditor(int userType, QWidget* parent) const
{
    QWidget* editor = QItemEditorFactory::createEditor(userType, parent);
    // The base factory returns null for a type it has no editor for.
    if (editor && userType == QMetaType::QString)
    {
        if (!m_customStyle.isEmpty())
            editor->setProperty("customStyle", m_customStyle);
        editor->setCursor(Qt::ArrowCursor);
        editor->setContextMenuPolicy(Qt::NoContextMenu);
    }
    return editor;
}

ItemEditorFactory* ItemEditorFactory::SelectedRowEditors()
{
    // Built at the first call and never deleted, so delegates may keep the pointer until the
    // program ends.
    static ItemEditorFactory* const factory = [] {
        auto* made = new ItemEditorFactory;
        made->setCustomStyle(QStringLiteral("lineEditKelvonTableRowSelected"));
        return made;
    }();
    return factory;
}
