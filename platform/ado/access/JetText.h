#pragma once

#include <QString>
#include <array>

namespace ado::access {

// Turns the text bytes of an Access file into Unicode. Jet 4 and later store UTF-16, possibly in
// their one-byte "compressed" form; Jet 3 stores bytes in the file's code page.
class JetText {
public:
    JetText(bool jet3, int codePage);

    QString Decode(const unsigned char* data, int size) const;
    // The name iconv knows the file's code page by ("CP1252").
    const QByteArray& CodePageName() const { return codePageName_; }

private:
    QString DecodeCodePage(const unsigned char* data, int size) const;

    bool jet3_;
    bool singleByte_ = true;
    QByteArray codePageName_;
    std::array<char16_t, 256> table_{};
};

} // namespace ado::access
