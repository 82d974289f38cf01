/*
 * Loads a whole zip file into memory and, in the constructor, indexes its members from the central
 * directory. member() then unpacks one entry from the local header the directory points to. Stored
 * members come back unchanged, and any other method is inflated as raw deflate with zlib. A file
 * that cannot be read, or that has no directory, leaves the member table empty, which isValid
 * reports.
 */
#pragma once

#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QString>
#include <QStringList>
#include <zlib.h>

// The members of a zip file (an .xlsx is one), read through its central
// directory: stored and deflated members, no encryption, no ZIP64.
class ZipReader {
public:
    explicit ZipReader(const QString& path)
    {
        QFile f(path);
        if (f.open(QIODevice::ReadOnly))
            m_bytes = f.readAll();
        readDirectory();
    }

    bool isValid() const { return !m_members.isEmpty(); }
    // Names come in hash order, not archive order.
    QStringList names() const { return m_members.keys(); }
    // The member's bytes; empty when there is none of that name.
    QByteArray member(const QString& name) const
    {
        const auto it = m_members.find(name);
        return it == m_members.end() ? QByteArray() : extract(*it);
    }

private:
    struct Entry {
        quint16 method;
        quint32 compressedSize;
        quint32 size;
        quint32 localOffset;
    };

    // Little-endian reads at a byte offset, as zip stores its numbers.
    quint32 u32(qsizetype at) const
    {
        const auto* b = reinterpret_cast<const uchar*>(m_bytes.constData() + at);
        return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
    }
    quint16 u16(qsizetype at) const
    {
        const auto* b = reinterpret_cast<const uchar*>(m_bytes.constData() + at);
        return quint16(b[0] | b[1] << 8);
    }

    void readDirectory()
    {
        // The closing directory record has 22 fixed bytes and may be followed by a comment, so the
        // search steps back from the last place it could start until the signature matches.
        qsizetype end = m_bytes.size() - 22;
        while (end >= 0 && u32(end) != 0x06054b50)
            --end;
        if (end < 0)
            return;
        // The entry count sits at offset 10 of that record and the directory's start at offset 16.
        const int count = u16(end + 10);
        qsizetype at = u32(end + 16);
        // Each directory entry is 46 fixed bytes, followed by a name, an extra field and a comment
        // whose lengths sit at offsets 28, 30 and 32. Reading stops early at the end of the bytes
        // or on a wrong signature.
        for (int i = 0; i < count && at + 46 <= m_bytes.size() && u32(at) == 0x02014b50; ++i) {
            const int nameLength = u16(at + 28);
            const QString name = QString::fromUtf8(m_bytes.mid(at + 46, nameLength));
            m_members.insert(name, {u16(at + 10), u32(at + 20), u32(at + 24), u32(at + 42)});
            at += 46 + nameLength + u16(at + 30) + u16(at + 32);
        }
    }

    QByteArray extract(const Entry& e) const
    {
        // Data follows the local header's 30 bytes plus its own name and extra lengths. These can
        // differ from the directory's, so they are read from the local header.
        const qsizetype data =
            e.localOffset + 30 + u16(e.localOffset + 26) + u16(e.localOffset + 28);
        const QByteArray packed = m_bytes.mid(data, e.compressedSize);
        if (e.method == 0)
            return packed;
        QByteArray out(qsizetype(e.size), '\0');
        z_stream z{};
        // Negative window bits select raw deflate without a zlib header, which is how zip members
        // hold it.
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK)
            return {};
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(packed.constData()));
        z.avail_in = uInt(packed.size());
        z.next_out = reinterpret_cast<Bytef*>(out.data());
        z.avail_out = uInt(out.size());
        // One call with Z_FINISH writes into a buffer sized from the directory; anything short of
        // Z_STREAM_END returns empty bytes.
        const int status = inflate(&z, Z_FINISH);
        inflateEnd(&z);
        return status == Z_STREAM_END ? out : QByteArray();
    }

    QByteArray m_bytes;
    QHash<QString, Entry> m_members;
};
