// The numbered, multi-language text table ("res/texts/text.dat" holds one Texts record).
namespace cpp QuorvelLib

// The texts of one id, one per language, at the language's index.
struct AString {
  1: list<string> m_langString
}

struct Texts {
  // text id -> its texts
  1: map<i32, AString> m_id2String
  // symbolic name -> text id
  2: map<string, i32> m_name2Id
  // language code -> its index in every m_langString list
  3: map<string, i16> m_lang2Id
}
