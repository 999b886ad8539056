#pragma once

#include <QIdentityProxyModel>
#include <QString>
#include <QStringList>

class QWidget;

// The program's file dialogs (open, open several, save): Qt's own dialog,
// which follows the window's day and night look, with its folder's names
// shown as every other view shows a name from outside. A file called
// "Mix<U+202E>txt.exe<U+200B>.kvpr" is listed with those marks, not as
// "Mixrpvk.exe.txt"; the file chosen is the file as it is named.
namespace FileDialogs
{
QString OpenFileName(QWidget* parent, const QString& title, const QString& startPath, const QString& filter);
QStringList OpenFileNames(QWidget* parent, const QString& title, const QString& startFolder, const QString& filter);
// selectedFilter, when given, names the filter to start with and gets the
// one chosen.
QString SaveFileName(QWidget* parent, const QString& title, const QString& proposedPath, const QString& filter,
    QString* selectedFilter = nullptr);

// What the dialog's views show of the folder's model: the names with
// their hidden characters as marks (ShownText). Only the shown text
// changes: the path, the file name and the edited name the dialog reads
// to choose or rename a file are the model's own.
class ShownNamesModel : public QIdentityProxyModel
{
    Q_OBJECT

public:
    using QIdentityProxyModel::QIdentityProxyModel;
    QVariant data(const QModelIndex& index, int role) const override;
};

// The names typed or shown in the dialog's file-name field as the files
// are to be called: each mark of a hidden character ("<U+202E>") stands
// for the character, as everywhere the window shows a name, whether the
// dialog showed it or it was typed (the field shows both alike), so a
// file is saved or opened as named by the characters typed. A file that
// exists named with a mark's own characters keeps that name. Several
// names stand in double quotes, as the dialog writes them.
QString NamedFiles(const QString& folder, const QString& typed);
} // namespace FileDialogs
