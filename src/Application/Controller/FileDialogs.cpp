#include "Application/Controller/FileDialogs.h"

#include "kvCore/ShownText.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QRegularExpression>

namespace
{
// The dialog, with the names of its field read as the files are named
// before it takes them.
class FileDialog : public QFileDialog
{
public:
    FileDialog(QWidget* parent, const QString& title, const QString& path, const QString& filter)
        : QFileDialog(parent, title, path, filter)
    {
        // Qt's own dialog: the platform's would show the names as they act.
        setOption(QFileDialog::DontUseNativeDialog);
        setProxyModel(new FileDialogs::ShownNamesModel(this));
    }

    void accept() override
    {
        if (auto* field = findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        {
            const QString named = FileDialogs::NamedFiles(directory().absolutePath(), field->text());
            if (named != field->text())
                field->setText(named);
        }
        QFileDialog::accept();
    }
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
        if (plain == name || QFileInfo::exists(dir.filePath(name)) || !QFileInfo::exists(dir.filePath(plain)))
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
