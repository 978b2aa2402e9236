#pragma once
// File names on this system are bytes, in no particular encoding. The framework carries them
// as QString, beside the rest of its text, and converts without loss: bytes that form UTF-8
// become their characters, and every other byte b becomes the lone surrogate U+DC00 + b, which
// no UTF-8 name can give. So a name goes from the command line to the disk, the profile and
// back exactly as it was given.

#include <QByteArray>
#include <QString>

namespace platform {

QString FileNameFromBytes(const QByteArray& bytes);
QByteArray FileNameBytes(const QString& name);

// The name as a person reads it in captions, messages and menus: a byte that is not UTF-8 is
// shown as the Windows-1251 character it is, the code page the editor shows text in.
QString DisplayFileName(const QString& name);

// The working folder as the bytes the system gives; empty when it cannot be had (errno then
// says why).
QByteArray WorkingFolder();

// The name made absolute: a relative name gets the working folder's bytes in front. Empty and
// "." components go, as they name nothing; ".." stays, since what it leads back from is the
// folder a link reached, which the name alone does not tell ("lnk/../g.atg" is not "g.atg" when
// lnk is a link). The disk is not asked.
QString AbsoluteFileName(const QString& name);

// The last component of the name: what follows its last "/".
QString BaseFileName(const QString& name);

}  // namespace platform
