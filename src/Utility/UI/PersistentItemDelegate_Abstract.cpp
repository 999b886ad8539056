/*
 * Keeps a two-way link between cells and their open editors and filters the events of those
 * editors. Editors enter the registry through AddEditor; eventFilter then looks a focused editor
 * up in reverse to report its cell, and OnCommitData passes on whichever editor signalled. Tab
 * keys are handed to the enclosing TableView, and whatever is not consumed here reaches Qt's own
 * filter.
 */
#include "Utility/UI/PersistentItemDelegate_Abstract.h"

#include "Utility/UI/TableView.h"
#include "Utility/UI/UiUtilities.h"

#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QWidget>

PersistentItemDelegate_Abstract::PersistentItemDelegate_Abstract(ApplicationExtended_Interface* app, QWidget* parent)
    : ItemDelegate(app, parent)
{
}

PersistentItemDelegate_Abstract::~PersistentItemDelegate_Abstract() = default;

void PersistentItemDelegate_Abstract::AddEditor(const QModelIndex& index, QWidget* editor) const
{
    // A second editor for the same cell replaces the first entry without deleting that first
    // editor.
    if (editor)
        m_editors.insert(QPersistentModelIndex(index), editor);
}

QList<QWidget*> PersistentItemDelegate_Abstract::GetEditors() const
{
    return m_editors.values();
}

QWidget* PersistentItemDelegate_Abstract::GetEditorAt(const QModelIndex& index) const
{
    return m_editors.value(QPersistentModelIndex(index), nullptr);
}

void PersistentItemDelegate_Abstract::RemoveEditor(const QModelIndex& index)
{
    const auto it = m_editors.find(QPersistentModelIndex(index));
    if (it == m_editors.end())
        return;
    // Deletion waits for the event loop, so an editor can be removed while one of its own signals
    // is still being handled.
    if (it.value())
        it.value()->deleteLater();
    m_editors.erase(it);
}

QModelIndex PersistentItemDelegate_Abstract::GetModelIndexForEditor(QWidget* editor) const
{
    // The hash is keyed by cell, so finding an editor takes a linear search; an unregistered one
    // gives an invalid index.
    for (auto it = m_editors.cbegin(); it != m_editors.cend(); ++it)
    {
        if (it.value() == editor)
            return it.key();
    }
    return {};
}

void PersistentItemDelegate_Abstract::updateEditorGeometry(
    QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const
{
    editor->setGeometry(option.rect);
}

void PersistentItemDelegate_Abstract::OnCommitData()
{
    // sender() is set only during a signal's delivery, so this slot must be connected to the
    // editor's own signal, not called directly.
    emit commitData(qobject_cast<QWidget*>(sender()));
}

bool PersistentItemDelegate_Abstract::eventFilter(QObject* watched, QEvent* event)
{
    if (UiUtilities::IsMetaTab(event))
    {
        event->ignore();
        return true;
    }
    if (event->type() == QEvent::FocusIn)
    {
        if (auto* editor = qobject_cast<QWidget*>(watched))
        {
            // Focus is only observed: the event still goes on to the base filter.
            const QModelIndex index = GetModelIndexForEditor(editor);
            if (index.isValid())
                emit EditorSelected(index, static_cast<QFocusEvent*>(event)->reason());
        }
    }
    // Tab leaves an editor that stays open as it leaves a field: on to the
    // table's next editor, past the table from its last one. Qt's own Tab
    // closes the editor and wraps round the table's cells.
    if (event->type() == QEvent::KeyPress)
    {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool tab = key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab;
        // Shift is left out of the mask, so Shift+Tab enters here while Ctrl+Tab falls through.
        if (tab && !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        {
            for (QObject* parent = watched->parent(); parent; parent = parent->parent())
            {
                if (auto* table = qobject_cast<TableView*>(parent))
                {
                    table->TabOn(key->key() == Qt::Key_Tab && !key->modifiers().testFlag(Qt::ShiftModifier));
                    return true;
                }
            }
        }
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}
