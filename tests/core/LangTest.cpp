/*
 * Tests the language table, the Windows-1252 codec with its line splitting, and the INI reader and
 * writer. Language lines are key=value pairs looked up without regard to case, and language files
 * may be UTF-8 with a BOM, 8-bit ANSI or UTF-16LE with a BOM. The INI test parses text, edits a
 * copy, writes it out and parses that again, so values must survive the round trip.
 */
#include "core/Codepage.h"
#include "core/IniFile.h"
#include "core/Lang.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace ortolan {
namespace {

// Writes the bytes into the temporary folder and returns the path; a failed open counts as a test
// failure, but the path is still returned.
QString WriteFile(const QTemporaryDir& dir, const char* name, const QByteArray& bytes) {
    const QString path = dir.filePath(QString::fromLatin1(name));
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
}

TEST(Lang, LooksUpKeysWithoutRegardToCase) {
    tLangData lang;
    // The lines cover a plain pair, a value holding '=', a line with no '=', two keys that differ
    // only in case and an empty value.
    lang.SetLines({"LabelPerson=Person", "K=a=b=c", "no equals sign", "Dup=first", "dup=second", "Empty="});
    EXPECT_EQ(LangText(lang, "labelperson"), "Person");
    EXPECT_EQ(LangText(lang, "K"), "a=b=c");
    // Of two keys equal but for case, the first one wins.
    EXPECT_EQ(LangText(lang, "DUP"), "first");
    EXPECT_EQ(LangText(lang, "Empty"), "");
    EXPECT_EQ(LangText(lang, "Missing"), "N/A");
    // GetResStr marks a missing key with two section signs, where LangText gives N/A.
    EXPECT_EQ(lang.GetResStr("Missing"), QStringLiteral("\u00A7\u00A7"));
    EXPECT_EQ(LangText(lang, "no equals sign"), "N/A");
}

TEST(Lang, ReadsEveryEncodingOfLanguageFiles) {
    QTemporaryDir dir;
    // Each file holds the same two entries. The UTF-16 literal's length, 40, is given explicitly
    // because the bytes contain zeros: 2 for the BOM plus 2 for each of the 19 characters.
    struct { const char* name; QByteArray bytes; } const files[] = {
        {"utf8.lng", QByteArray("\xEF\xBB\xBFSun=S\xC3\xB6nne\r\nMoon=Mond\r\n")},
        {"ansi.lng", QByteArray("Sun=S\xF6nne\nMoon=Mond")},
        {"utf16.lng", QByteArray("\xFF\xFES\0u\0n\0=\0S\0\xF6\0n\0n\0e\0\n\0M\0o\0o\0n\0=\0M\0o\0n\0d\0", 40)},
    };
    for (const auto& f : files) {
        tLangData lang;
        ASSERT_TRUE(lang.LoadLangFile(WriteFile(dir, f.name, f.bytes))) << f.name;
        EXPECT_EQ(LangText(lang, "Sun"), QStringLiteral("S\u00F6nne")) << f.name;
        EXPECT_EQ(LangText(lang, "Moon"), "Mond") << f.name;
    }
}

TEST(Lang, AFileThatCannotBeReadKeepsThePreviousLanguage) {
    tLangData lang;
    lang.SetLines({"Sun=Sun"});
    // A failed load returns false and leaves the lines set before in place.
    EXPECT_FALSE(lang.LoadLangFile("/nonexistent/res_xx.lng"));
    EXPECT_EQ(LangText(lang, "Sun"), "Sun");
}

TEST(Codepage, Windows1252RoundTrip) {
    // Four of these bytes lie in 0x80–0x9F, where Windows-1252 differs from Latin-1; the other
    // four are high Latin-1 bytes.
    const QByteArray bytes("\x80\x82\x8B\x8C\xAC\xBA\xBD\xE9", 8);
    const QString text = DecodeWindows1252(bytes);
    EXPECT_EQ(text, QString::fromUtf16(u"\u20AC\u201A\u2039\u0152\u00AC\u00BA\u00BD\u00E9"));
    EXPECT_EQ(EncodeWindows1252(text), bytes);
    // A character with no Windows-1252 byte is written as '?'.
    EXPECT_EQ(EncodeWindows1252(QStringLiteral("\u4E2D")), "?");
}

TEST(Codepage, SplitLinesAtEveryLineEnd) {
    // CR, LF and CRLF each end a line. A final line end adds no empty line, but a CR after an LF,
    // or a CR before a CRLF, ends a line of its own.
    struct { const char* text; QStringList lines; } const cases[] = {
        {"", {}},
        {"a", {"a"}},
        {"a\r\n", {"a"}},
        {"a\r\nb", {"a", "b"}},
        {"a\rb\nc\r\n\r\nd", {"a", "b", "c", "", "d"}},
        {"\n", {""}},
        {"a\n\r", {"a", ""}},
        {"a\r\r\n", {"a", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitLines(QString::fromUtf8(c.text)), c.lines) << c.text;
}

TEST(IniFile, KeepsValuesAsWritten) {
    const tIniFile ini = tIniFile::Parse("[Directories]\r\nDataDir=C:\\charts\\\r\n"
                                         "[Actions]\r\nAction1=1,2,\"x, y\"\r\n; comment\r\nbad line\r\n");
    // Section and key names match without regard to case, and the value's trailing backslash is
    // kept.
    EXPECT_EQ(ini.ReadString("directories", "datadir"), "C:\\charts\\");
    // Quotes and commas inside a value are not interpreted.
    EXPECT_EQ(ini.ReadString("Actions", "Action1"), "1,2,\"x, y\"");
    EXPECT_EQ(ini.ReadString("Actions", "Missing", "dflt"), "dflt");
    EXPECT_FALSE(ini.HasKey("Nope", "DataDir"));

    tIniFile written = ini;
    written.WriteString("Actions", "Action1", "a,b");
    written.WriteString("New", "Key", "v");
    const tIniFile reread = tIniFile::Parse(written.ToText());
    EXPECT_EQ(reread.ReadString("Actions", "Action1"), "a,b");
    EXPECT_EQ(reread.ReadString("New", "Key"), "v");
    EXPECT_EQ(reread.ReadString("Directories", "DataDir"), "C:\\charts\\");
}

} // namespace
} // namespace ortolan
