/*
 * Decodes stored text bytes in one of three ways, chosen by file format and code page. The
 * constructor settles the code page and, for single-byte pages, fills a 256-entry table through
 * iconv, so that decoding is a lookup per byte. Double-byte pages go through iconv on each call.
 * Jet 4 text uses neither and is unpacked directly as UTF-16, compressed or plain.
 */
#include "JetText.h"

#include <iconv.h>
#include <memory>

namespace ado::access {
namespace {

// Code pages in which a character may take two bytes; these go through iconv a text at a time.
bool IsDoubleByte(int codePage)
{
    return codePage == 932 || codePage == 936 || codePage == 949 || codePage == 950 || codePage == 1361;
}

// iconv_open reports failure as -1, not null, so the descriptor is kept on the heap and an empty
// pointer can mean failure. Both the descriptor and its holder are released here.
struct IconvCloser {
    void operator()(iconv_t* cd) const
    {
        iconv_close(*cd);
        delete cd;
    }
};
using Iconv = std::unique_ptr<iconv_t, IconvCloser>;

Iconv OpenToUtf16(const QByteArray& from)
{
    const iconv_t cd = iconv_open("UTF-16LE", from.constData());
    if (cd == iconv_t(-1))
        return nullptr;
    return Iconv(new iconv_t(cd));
}

// Converts with iconv; a byte the code page does not define becomes U+FFFD.
QString Convert(iconv_t cd, const unsigned char* data, int size)
{
    // Leaves room for one UTF-16 unit per input byte and one spare.
    QString out(size + 1, Qt::Uninitialized);
    char* in = const_cast<char*>(reinterpret_cast<const char*>(data));
    size_t inLeft = size_t(size);
    char* outStart = reinterpret_cast<char*>(out.data());
    char* outPtr = outStart;
    size_t outLeft = size_t(out.size()) * 2;
    // Returns the descriptor to its initial state; the constructor uses one descriptor for 256
    // conversions.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    while (inLeft > 0) {
        // On failure iconv leaves both pointers where it stopped, so what was converted before the
        // bad byte is kept.
        if (iconv(cd, &in, &inLeft, &outPtr, &outLeft) != size_t(-1))
            break;
        if (outLeft < 2)
            break;
        // An invalid or incomplete sequence: mark it and go on with the next byte.
        *reinterpret_cast<char16_t*>(outPtr) = u'\uFFFD';
        outPtr += 2;
        outLeft -= 2;
        ++in;
        --inLeft;
    }
    out.truncate(qsizetype(outPtr - outStart) / 2);
    return out;
}

} // namespace

JetText::JetText(bool jet3, int codePage) : jet3_(jet3)
{
    if (!jet3_)
        return;
    // A code page of zero or less counts as 1252, and so does one iconv cannot open.
    codePageName_ = "CP" + QByteArray::number(codePage > 0 ? codePage : 1252);
    if (!OpenToUtf16(codePageName_))
        codePageName_ = "CP1252";
    singleByte_ = !IsDoubleByte(codePage);
    if (!singleByte_)
        return;
    const Iconv cd = OpenToUtf16(codePageName_);
    for (int byte = 0; byte < 256; ++byte) {
        const unsigned char b = static_cast<unsigned char>(byte);
        const QString one = cd ? Convert(*cd, &b, 1) : QString(QChar(char16_t(byte)));
        // A byte that does not give exactly one UTF-16 unit is stored as U+FFFD.
        table_[size_t(byte)] = one.size() == 1 ? one.front().unicode() : u'\uFFFD';
    }
}

QString JetText::Decode(const unsigned char* data, int size) const
{
    if (size <= 0)
        return QString();
    if (jet3_)
        return DecodeCodePage(data, size);
    // The bytes FF FE mark the compressed form. FF FE 41 42 00 14 20 00 43 reads as A, B, then
    // U+2014 in two-byte mode, then C.
    if (size >= 2 && data[0] == 0xFF && data[1] == 0xFE) {
        // Compressed: one byte a character, a zero byte switches to two bytes a character and back.
        QString out(size, Qt::Uninitialized);
        char16_t* dst = reinterpret_cast<char16_t*>(out.data());
        qsizetype length = 0;
        bool compressed = true;
        for (int i = 2; i < size;) {
            if (data[i] == 0) {
                compressed = !compressed;
                ++i;
            } else if (compressed) {
                dst[length++] = data[i++];
            } else if (i + 1 < size) {
                dst[length++] = char16_t(data[i] | (data[i + 1] << 8));
                i += 2;
            } else {
                break;
            }
        }
        out.truncate(length);
        return out;
    }
    // An odd last byte is ignored.
    QString out(size / 2, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    for (int i = 0; i + 1 < size; i += 2)
        *dst++ = char16_t(data[i] | (data[i + 1] << 8));
    return out;
}

QString JetText::DecodeCodePage(const unsigned char* data, int size) const
{
    if (!singleByte_) {
        // A descriptor carries conversion state, so each call opens its own and the object stays
        // unchanged.
        const Iconv cd = OpenToUtf16(codePageName_);
        return Convert(*cd, data, size);
    }
    QString out(size, Qt::Uninitialized);
    char16_t* dst = reinterpret_cast<char16_t*>(out.data());
    for (int i = 0; i < size; ++i)
        dst[i] = table_[data[i]];
    return out;
}

} // namespace ado::access
