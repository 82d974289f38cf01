/*
 * Implements store::Platform with Qt's desktop facilities, so the rest of the program can open
 * addresses and documents, start programs and choose files without depending on widgets. Each
 * chooser returns an empty string when cancelled and otherwise a path in native separators. Every
 * dialog opens over m_parent.
 */
#include "ui/app/DesktopPlatform.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QProcess>
#include <QUrl>

namespace app {

bool DesktopPlatform::openAddress(const QString& url)
{
    return QDesktopServices::openUrl(QUrl(url));
}

bool DesktopPlatform::openDocument(const QString& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

bool DesktopPlatform::startProgram(const QString& path, const QStringList& arguments)
{
    // The program starts in its own folder as working directory and is not tied to this process.
    return QProcess::startDetached(path, arguments, QFileInfo(path).absolutePath());
}

QString DesktopPlatform::chooseFolder(const QString& caption, const QString& startFolder)
{
    const QString folder = QFileDialog::getExistingDirectory(m_parent, caption, startFolder);
    // A cancelled chooser stays an empty QString, so callers can test isEmpty without caring about
    // separators.
    return folder.isEmpty() ? QString() : QDir::toNativeSeparators(folder);
}

QString DesktopPlatform::chooseOpenFile(const QString& caption, const QString& startFolder,
                                        const QString& filter)
{
    const QString file = QFileDialog::getOpenFileName(m_parent, caption, startFolder, filter);
    return file.isEmpty() ? QString() : QDir::toNativeSeparators(file);
}

QString DesktopPlatform::chooseSaveFile(const QString& caption, const QString& startFolder,
                                        const QString& filter)
{
    // The caller asks before replacing a file (in Japanese, with Cancel).
    const QString file = QFileDialog::getSaveFileName(m_parent, caption, startFolder, filter,
                                                      nullptr, QFileDialog::DontConfirmOverwrite);
    return file.isEmpty() ? QString() : QDir::toNativeSeparators(file);
}

} // namespace app
