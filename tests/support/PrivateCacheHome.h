#pragma once

#include <QFile>
#include <QTemporaryDir>
#include <QtGlobal>

namespace TestSupport
{
// A downloaded update is taken only when no other user may change a folder
// on its way from the root of the file system, and it is stored in the
// user's cache. A checkout may lie below a folder of another user, so a
// test that downloads or installs keeps the cache in a private folder of
// the temporary folder rather than in the build tree. Made before the
// application, so that every path the program asks for lies there.
class PrivateCacheHome
{
public:
    PrivateCacheHome()
    {
        if (m_folder.isValid())
            qputenv("XDG_CACHE_HOME", QFile::encodeName(m_folder.path()));
    }

private:
    QTemporaryDir m_folder;
};
} // namespace TestSupport
