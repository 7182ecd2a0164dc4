// Made-up score-sheet files with their true layouts: the shapes of many
// scanners' output, drawn at random from a seed.
#pragma once

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "editor/field_layout.h"

namespace quorvant::test {

struct MadeUpFile {
  std::string description;           // what was drawn, for a failure's message
  std::string bytes;                 // the file, line ends included
  std::vector<std::string> records;  // its records as the reader gives them
  FieldLayout layout;                // where the fields truly lie; NAME at most 21 long
};

// The parts of one format, drawn once for the whole file.
struct MadeUpFormat {
  bool twoRecords = false;
  int idWidth = 0;  // 0: no student number
  bool idBeforeName = false;
  int separator = 0;  // blank columns between fields
  bool sequenceNumber = false;
  char formLetter = 0;  // 0: none
  bool formBeforeName = false;
  bool sexLetter = false;
  bool date = false;
  bool score = false;
  int nameWidth = 20;
  bool mixedCaseNames = false;
  int blankNamesPercent = 0;
  bool longNames = false;
  std::string alphabet = "ABCDE";
  int responses1 = 50;
  int responses2 = 0;
  enum class Marker { kNone, kStar, kDigit, kLetter, kStudentNumber } marker = Marker::kNone;
  bool cardImages = false;
  bool trimTrailing = false;
  int shortFirst = 0;
  bool crlf = false;
  int sheets = 40;
};

// Every draw comes from one mt19937 seeded in the constructor, so a seed fixes both the format and
// the file. Call drawFormat and then make in that order: make keeps taking draws from the same
// stream, and it stores the format in format_ for the private helpers to read.
class ScoreSheetGenerator {
 public:
  explicit ScoreSheetGenerator(unsigned seed) : random_(seed) {}

  // For two-record sheets, a total of 20 to 200 questions is split so the second record holds 8 up
  // to half of them. For example, a total of 60 gives 8 to 30 in RESPONSES2 and 30 to 52 in
  // RESPONSES1.
  MadeUpFormat drawFormat() {
    MadeUpFormat f;
    f.twoRecords = chance(50);
    f.idWidth = chance(70) ? between(5, 9) : 0;
    f.idBeforeName = chance(50);
    f.separator = chance(60) ? between(1, 2) : 0;
    f.sequenceNumber = chance(25);
    f.formLetter = chance(30) ? "ABX"[between(0, 2)] : 0;
    f.formBeforeName = chance(50);
    f.sexLetter = chance(30);
    f.date = chance(30);
    f.score = chance(30);
    f.nameWidth = between(15, 30);
    f.mixedCaseNames = chance(40);
    f.blankNamesPercent = chance(30) ? between(1, 8) : 0;
    f.longNames = chance(50);
    const std::vector<std::string> alphabets = {"ABCDE", "12345", "ABCDEFGHIJ"};
    f.alphabet = alphabets[between(0, 2)];
    const int total = between(20, 200);
    if (f.twoRecords) {
      f.responses2 = between(8, total / 2);
      f.responses1 = total - f.responses2;
      f.marker = static_cast<MadeUpFormat::Marker>(between(0, 4));
      // A student-number marker needs a number to repeat, so without one the second record gets no
      // marker.
      if (f.marker == MadeUpFormat::Marker::kStudentNumber && f.idWidth == 0)
        f.marker = MadeUpFormat::Marker::kNone;
    } else {
      f.responses1 = total;
    }
    f.cardImages = chance(30);
    // Trimming is never drawn together with card images, so a record is never both padded to 80
    // columns and trimmed.
    f.trimTrailing = !f.cardImages && chance(50);
    f.shortFirst = chance(50) ? between(0, 4) : 0;
    f.crlf = chance(50);
    f.sheets = between(25, 150);
    return f;
  }

  // The student-number prefix, both answer keys and the date are drawn once, so every sheet shares
  // them. A shared key makes each column's right answer the most common mark in that column.
  MadeUpFile make(const MadeUpFormat& format) {
    format_ = format;
    studentNumberPrefix_ = std::to_string(between(10, 99));
    key1_ = answerKey(format.responses1);
    key2_ = answerKey(format.responses2);
    // Six digits, the same on every sheet, so the columns after the date keep their place.
    date_ = "9" + std::to_string(between(0, 9)) + "1" + std::to_string(between(0, 2)) +
            std::to_string(between(10, 28));
    MadeUpFile file;
    file.description = describe();
    for (int sheet = 1; sheet <= format.sheets; ++sheet) addSheet(file, sheet);
    // The file's first record lacks its first ShortFirst characters.
    file.records[0].erase(0, static_cast<std::size_t>(format.shortFirst));
    for (const std::string& record : file.records) file.bytes += record + (format.crlf ? "\r\n" : "\n");
    file.layout.shortFirst = format.shortFirst;
    return file;
  }

 private:
  // Both ends are included, so chance(30) is true for 30 of the 100 values.
  int between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random_); }
  bool chance(int percent) { return between(1, 100) <= percent; }

  // A length of 0 gives an empty key, as for RESPONSES2 on one-record sheets.
  std::string answerKey(int length) {
    std::string key(static_cast<std::size_t>(length), ' ');
    for (char& c : key)
      c = format_
              .alphabet[static_cast<std::size_t>(between(0, static_cast<int>(format_.alphabet.size()) - 1))];
    return key;
  }

  // Each roll is out of 100: 1–3 gives a blank, 4–5 gives '*', 6 to 5+ability gives the right
  // answer, and anything higher gives a random mark, which may also be right. With ability 60,
  // rolls 6–65 are right and 66–100 are random.
  std::string answers(const std::string& key, int ability) {
    std::string marks;
    for (const char right : key) {
      const int roll = between(1, 100);
      if (roll <= 3) {
        marks += ' ';
      } else if (roll <= 5) {
        marks += '*';
      } else if (roll <= 5 + ability) {
        marks += right;
      } else {
        marks += format_.alphabet[static_cast<std::size_t>(
            between(0, static_cast<int>(format_.alphabet.size()) - 1))];
      }
    }
    return marks;
  }

  std::string digits(int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += static_cast<char>('0' + between(0, 9));
    return text;
  }

  // Short names keep at most 6 letters of the last name and 5 of the first. Upper case gives "LAST
  // FIRST I", and mixed case gives "Last, First I." with the first letter of each word left
  // capital.
  std::string name() {
    static const std::vector<std::string> lasts = {
        "ABERNATHY",    "BOOKER",    "CHEN",  "DIAZ-MORALES",          "O'NEIL", "KOWALCZYK", "NG",
        "VANDERMEULEN", "OKAFOR",    "SMITH", "FITZGERALD-HUNTINGTON", "LI",     "PETROVA",   "MBEKI",
        "ROSSI",        "WASHINGTON"};
    static const std::vector<std::string> firsts = {"MARIA",       "JAMES",       "WEI",       "ALEXANDRA",
                                                    "JO",          "BARTHOLOMEW", "YUKI",      "AMIR",
                                                    "CHRISTOPHER", "EVE",         "OLUWASEUN", "PAT"};
    if (between(1, 100) <= format_.blankNamesPercent) return "";
    std::string last = lasts[static_cast<std::size_t>(between(0, static_cast<int>(lasts.size()) - 1))];
    std::string first = firsts[static_cast<std::size_t>(between(0, static_cast<int>(firsts.size()) - 1))];
    if (!format_.longNames) {
      last = last.substr(0, 6);
      first = first.substr(0, 5);
    }
    const char initial = static_cast<char>('A' + between(0, 25));
    if (!format_.mixedCaseNames) return last + " " + first + " " + initial;
    const auto lower = [](std::string word) {
      for (std::size_t i = 1; i < word.size(); ++i) {
        if (word[i - 1] != '-' && word[i - 1] != '\'') word[i] = static_cast<char>(word[i] - 'A' + 'a');
      }
      return word;
    };
    return lower(last) + ", " + lower(first) + " " + initial + ".";
  }

  // resize pads with blanks and also cuts text that is longer, so a long name never pushes the
  // fields after it.
  static std::string padded(std::string text, int width) {
    text.resize(static_cast<std::size_t>(width), ' ');
    return text;
  }

  // The number keeps the file's two-digit prefix and the last idWidth-2 digits of a value that
  // rises with the sheet. For example, prefix "42" on sheet 3 with an extra 5 gives 100116; with
  // idWidth 7 that becomes "4200116".
  std::string studentNumber(int sheet) {
    std::string number = studentNumberPrefix_ + std::to_string(100000 + sheet * 37 + between(0, 30));
    number =
        number.substr(0, 2) + number.substr(number.size() - static_cast<std::size_t>(format_.idWidth - 2));
    return number;
  }

  // Start columns are 1-based, read from the record's length before the field is appended. Every
  // field before the answers has a fixed width, so the columns found on sheet 1 hold for every
  // sheet.
  void addSheet(MadeUpFile& file, int sheet) {
    const MadeUpFormat& f = format_;
    const std::string gap(static_cast<std::size_t>(f.separator), ' ');
    const std::string id = f.idWidth ? studentNumber(sheet) : "";
    std::string record;
    if (f.sequenceNumber || f.shortFirst > 0) record += padded(std::to_string(sheet), 5);
    if (f.formLetter && f.formBeforeName) record += std::string(1, f.formLetter) + gap;
    // With no separator a single blank is still added, so the number does not run into the name.
    if (f.idWidth && f.idBeforeName) record += id + gap + (f.separator ? "" : " ");
    const int nameStart = static_cast<int>(record.size()) + 1;
    record += padded(name(), f.nameWidth);
    if (f.sexLetter) record += chance(50) ? "M" : "F";
    if (f.formLetter && !f.formBeforeName) record += gap + std::string(1, f.formLetter);
    if (f.idWidth && !f.idBeforeName) record += gap + id;
    record += gap;
    if (f.date) record += date_;
    // One ability per sheet, shared by both of its records.
    const int ability = between(30, 90);
    const int responseStart = static_cast<int>(record.size()) + 1;
    record += answers(key1_, ability);
    if (f.score) record += gap + padded(std::to_string(between(0, 100)), 3);
    file.records.push_back(finished(record));
    if (sheet == 1) {
      file.layout.nameStart = nameStart;
      file.layout.nameLength = std::min(f.nameWidth, kMaxNameLength);
      file.layout.responseStart = responseStart;
      file.layout.responseLength = f.responses1;
    }
    if (!f.twoRecords) return;
    std::string second;
    switch (f.marker) {
      case MadeUpFormat::Marker::kNone:
        break;
      case MadeUpFormat::Marker::kStar:
        second = "*";
        break;
      case MadeUpFormat::Marker::kDigit:
        second = "2";
        break;
      case MadeUpFormat::Marker::kLetter:
        second = "C";
        break;
      case MadeUpFormat::Marker::kStudentNumber:
        second = id + gap;
        break;
    }
    if (sheet == 1) {
      // The answers start right after the marker. For example, a star gives column 2, and a
      // 7-digit number with a 1-column gap gives column 9.
      file.layout.response2Start = static_cast<int>(second.size()) + 1;
      file.layout.response2Length = f.responses2;
    }
    second += answers(key2_, ability);
    file.records.push_back(finished(second));
  }

  // Card images are padded to 80 but never cut. Trimming removes every trailing blank, including
  // blank last answers, and turns an all-blank record into an empty one.
  std::string finished(std::string record) const {
    if (format_.cardImages && record.size() < 80) record.resize(80, ' ');
    if (format_.trimTrailing) record.erase(record.find_last_not_of(' ') + 1);
    return record;
  }

  // One line summarising the drawn parts, with the marker given as its enum number, so a failure's
  // format can be read back.
  std::string describe() const {
    const MadeUpFormat& f = format_;
    return std::string(f.twoRecords ? "two records" : "one record") + ", id " + std::to_string(f.idWidth) +
           (f.idBeforeName ? " before" : " after") + ", gap " + std::to_string(f.separator) +
           (f.sequenceNumber ? ", sequence" : "") + (f.formLetter ? ", form letter" : "") +
           (f.formBeforeName ? " before" : " after") + (f.sexLetter ? ", sex" : "") +
           (f.date ? ", date" : "") + (f.score ? ", score" : "") + ", name " + std::to_string(f.nameWidth) +
           (f.mixedCaseNames ? " mixed" : " upper") + (f.longNames ? " long" : " short") + ", blank names " +
           std::to_string(f.blankNamesPercent) + "%, " + f.alphabet + " " + std::to_string(f.responses1) +
           "+" + std::to_string(f.responses2) + ", marker " + std::to_string(static_cast<int>(f.marker)) +
           (f.cardImages ? ", cards" : "") + (f.trimTrailing ? ", trimmed" : "") + ", short first " +
           std::to_string(f.shortFirst) + (f.crlf ? ", CR LF" : ", LF") + ", " + std::to_string(f.sheets) +
           " sheets";
  }

  // Shared by every draw, so the order of calls fixes every value drawn.
  std::mt19937 random_;
  MadeUpFormat format_;
  std::string studentNumberPrefix_;
  std::string key1_;
  std::string key2_;
  std::string date_;
};

}  // namespace quorvant::test
