#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace ortolan {

// The lines of a chart file as one text: "," between the lines; a line that
// holds a character of code 32 or less, a "," or a "{" is enclosed in "{"
// with each inner "{" doubled. A single empty line becomes "{{".
QString JoinAafLines(const QStringList& lines);

// The characters that end a field.
enum class tAafSeparators {
    Punct = 0,      // "," ":" "." "{"
    Comma = 1,      // ","
    Brace = 2,      // "{"
    PunctOrH = 3,   // "," ":" "." "{" "h"
};

struct tAafCommentLine {
    QString text;
    bool ended = false;  // no further line belongs to the comment
};

// Walks the joined text of a chart file field by field. The position p
// (from 1) always stands on the character that ended the previous field, so
// the first character never belongs to a field. Nothing is read past the end.
class tAafScanner {
public:
    explicit tAafScanner(QString text);

    // The next non-empty field, trimmed of blanks and control characters;
    // empty once the end of the text has been reached. A "#" makes the next
    // character part of the field; "#:" starts a comment that runs to the
    // next "#". Under Brace one trailing "," is dropped.
    QString ScanAAFField(tAafSeparators separators);

    // The next line of a "#COM" record, called with p on the character that
    // ended the tag or the previous comment line.
    tAafCommentLine ReadAAFComment();

    // The last field ended at the end of the text, a "," or a "{".
    bool FieldEnd() const { return fieldEnd_; }
    bool AtEnd() const { return atEnd_; }
    qsizetype Position() const { return p_; }

private:
    bool Is(qsizetype pos, char16_t c) const {
        return pos >= 1 && pos <= text_.size() && text_[pos - 1].unicode() == c;
    }
    bool Ends(qsizetype pos, tAafSeparators separators) const;
    QStringView Between(qsizetype from, qsizetype to) const;  // exclusive at both ends
    char16_t CommentDelimiter();

    QString text_;
    qsizetype p_ = 1;
    bool atEnd_ = false;
    bool fieldEnd_ = false;
    // Last "{" or "," before delimScan_: the comment delimiter without
    // scanning back over the whole text at every comment record.
    qsizetype delimScan_ = 1;
    char16_t lastDelim_ = u',';
};

} // namespace ortolan
