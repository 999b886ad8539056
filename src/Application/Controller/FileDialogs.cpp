#include "Application/Controller/FileDialogs.h"

#include "kvCore/ShownText.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QChildEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QShowEvent>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

namespace
{
// The sidebar's places with their hidden characters as marks; an
// unavailable place (the sidebar's model says so in the role after its
// address) shows disabled, as the sidebar's own delegate has it.
class ShownPlaceDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QString displayText(const QVariant& value, const QLocale& locale) const override
    {
        const QString text = QStyledItemDelegate::displayText(value, locale);
        return value.type() == QVariant::String ? ShownText::Line(text, ShownText::NoteLength) : text;
    }

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        const QVariant enabled = index.data(Qt::UserRole + 2);
        if (enabled.isValid() && !enabled.toBool())
            option->state &= ~QStyle::State_Enabled;
    }
};

// The dialog, with the names of its field read as the files are named
// before it takes them, and every place it shows a name (the list, the
// "Look in" box, the sidebar, the name field, whatever completed it or
// was put back there) showing the name's hidden characters as marks.
class FileDialog : public QFileDialog
{
public:
    FileDialog(QWidget* parent, const QString& title, const QString& path, const QString& filter)
        : QFileDialog(parent, title, path, filter)
    {
        // Qt's own dialog: the platform's would show the names as they act.
        setOption(QFileDialog::DontUseNativeDialog);
        setProxyModel(new FileDialogs::ShownNamesModel(this));
        if (auto* lookIn = findChild<QComboBox*>(QStringLiteral("lookInCombo")); lookIn && lookIn->model())
        {
            // The box keeps working on its own model (its rows are the
            // shown model's); the box would delete a model it owns when
            // given another.
            auto* shown = new FileDialogs::ShownNamesModel(lookIn);
            QAbstractItemModel* own = lookIn->model();
            own->setParent(shown);
            shown->setSourceModel(own);
            lookIn->setModel(shown);
        }
        m_sidebar = findChild<QAbstractItemView*>(QStringLiteral("sidebar"));
        if (m_sidebar)
        {
            m_sidebar->setItemDelegate(new ShownPlaceDelegate(m_sidebar));
            m_sidebar->installEventFilter(this);
        }
        if (QLineEdit* field = NameField())
            // After the turn: the completer and the dialog's own handlers
            // set the text in steps.
            connect(field, &QLineEdit::textChanged, this, &FileDialog::MarkNameField, Qt::QueuedConnection);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The list of places takes the focus without a current place, so
        // nothing in it showed where the keys went: the place shown (or the
        // first) becomes current, the selection stays. The list opens the
        // place that becomes current: quietly, or the focus alone would
        // open the first place.
        if (watched == m_sidebar && event->type() == QEvent::FocusIn && m_sidebar->model()
            && m_sidebar->selectionModel() && !m_sidebar->currentIndex().isValid())
        {
            const QModelIndexList selected = m_sidebar->selectionModel()->selectedIndexes();
            const QModelIndex place =
                selected.isEmpty() ? m_sidebar->model()->index(0, 0, m_sidebar->rootIndex()) : selected.first();
            if (place.isValid())
            {
                const QSignalBlocker quiet(m_sidebar->selectionModel());
                m_sidebar->selectionModel()->setCurrentIndex(place, QItemSelectionModel::NoUpdate);
                m_sidebar->viewport()->update();
            }
        }
        return QFileDialog::eventFilter(watched, event);
    }

    void accept() override
    {
        QLineEdit* field = NameField();
        if (!field)
        {
            QFileDialog::accept();
            return;
        }
        const QString text = field->text();
        const QString named = FileDialogs::NamedFiles(directory().absolutePath(), text);
        m_accepting = true;
        if (named != text)
            field->setText(named);
        QFileDialog::accept();
        m_accepting = false;
        // Not taken (No to overwriting it, a name that names nothing): the
        // field shows the name as before.
        if (!m_taken)
            MarkNameField();
    }

    void done(int result) override
    {
        m_taken = result == QDialog::Accepted;
        QFileDialog::done(result);
    }

protected:
    void showEvent(QShowEvent* event) override
    {
        QFileDialog::showEvent(event);
        // The file's name and then its type, as they read. Qt's button box
        // hands its focus to its default button, and each change of the
        // buttons (a save's) put the box right after the name: Tab went from
        // the name to the buttons and never reached the type.
        auto* name = NameField();
        auto* types = findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
        auto* buttons = findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        if (!name || !types || !buttons)
            return;
        buttons->setFocusProxy(nullptr);
        QWidget::setTabOrder(name, types);
        QWidget* last = types;
        for (QAbstractButton* button : buttons->buttons())
        {
            QWidget::setTabOrder(last, button);
            last = button;
        }
    }

    // The dialog's own questions (whether to replace a file, a file not
    // found) name the file too: with its marks.
    bool event(QEvent* event) override
    {
        if (event->type() == QEvent::ChildPolished)
        {
            if (auto* box = qobject_cast<QMessageBox*>(static_cast<QChildEvent*>(event)->child()))
                box->setText(ShownText::Marked(box->text()));
        }
        return QFileDialog::event(event);
    }

private:
    QLineEdit* NameField() const { return findChild<QLineEdit*>(QStringLiteral("fileNameEdit")); }

    // A name put into the field as it is (completed, chosen, typed,
    // pasted) shows its marks; on accept the marks stand for their
    // characters again (FileDialogs::NamedFiles).
    void MarkNameField()
    {
        QLineEdit* field = NameField();
        // Once accepted the field names the files chosen, as they are named.
        if (m_accepting || m_taken || !field)
            return;
        const QString text = field->text();
        const QString marked = ShownText::Marked(text);
        if (marked == text)
            return;
        const int cursor = ShownText::Marked(text.left(field->cursorPosition())).size();
        field->setText(marked);
        field->setCursorPosition(cursor);
    }

    bool m_accepting = false;
    bool m_taken = false;
    QAbstractItemView* m_sidebar = nullptr;
};

QString Run(FileDialog& dialog, QString* selectedFilter)
{
    if (selectedFilter && !selectedFilter->isEmpty())
        dialog.selectNameFilter(*selectedFilter);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return QString();
    if (selectedFilter)
        *selectedFilter = dialog.selectedNameFilter();
    return dialog.selectedFiles().first();
}
} // namespace

namespace FileDialogs
{
QVariant ShownNamesModel::data(const QModelIndex& index, int role) const
{
    const QVariant value = QIdentityProxyModel::data(index, role);
    if (role != Qt::DisplayRole || value.type() != QVariant::String)
        return value;
    return ShownText::Line(value.toString(), ShownText::NoteLength);
}

QString NamedFiles(const QString& folder, const QString& typed)
{
    if (!typed.contains(QLatin1String("<U+")))
        return typed;
    const QDir dir(folder);
    const auto named = [&dir](const QString& name) {
        const QString plain = ShownText::Unmarked(name);
        // A file named with the mark's own characters keeps its name.
        if (plain == name || QFileInfo::exists(dir.filePath(name)))
            return name;
        return plain;
    };
    if (!typed.startsWith(QLatin1Char('"')))
        return named(typed);
    QString result;
    const QRegularExpression quoted(QStringLiteral("\"([^\"]*)\""));
    int last = 0;
    for (QRegularExpressionMatchIterator it = quoted.globalMatch(typed); it.hasNext();)
    {
        const QRegularExpressionMatch match = it.next();
        result += typed.mid(last, match.capturedStart(1) - last) + named(match.captured(1));
        last = match.capturedEnd(1);
    }
    return result + typed.mid(last);
}

QString OpenFileName(QWidget* parent, const QString& title, const QString& startPath, const QString& filter)
{
    FileDialog dialog(parent, title, startPath, filter);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return Run(dialog, nullptr);
}

QStringList OpenFileNames(QWidget* parent, const QString& title, const QString& startFolder, const QString& filter)
{
    FileDialog dialog(parent, title, startFolder, filter);
    dialog.setFileMode(QFileDialog::ExistingFiles);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

QString SaveFileName(
    QWidget* parent, const QString& title, const QString& proposedPath, const QString& filter, QString* selectedFilter)
{
    FileDialog dialog(parent, title, proposedPath, filter);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    return Run(dialog, selectedFilter);
}
} // namespace FileDialogs
