#pragma once
#include <string_view>
#include <vector>

namespace testing_support {

// Texts as a player of each of the twelve languages reads them in a casual game, with
// each script's special letters: what the text system must draw whatever the shipped
// terms hold today. The Japanese and Korean ones run through many distinct kanji and
// syllables, so the atlas meets a script's worth of glyphs and not a handful.
struct SampleText {
  std::string_view language;
  std::vector<std::string_view> texts;
};

inline const std::vector<SampleText>& SampleTexts() {
  static const std::vector<SampleText> samples = {
      {"en", {"LEVEL COMPLETE!", "Levels completed: 12", "Tap a locked cell"}},
      {"de", {"LEVEL GESCHAFFT!", "Geschaffte Level: 12", "Zurück ÄÖÜ äöüß"}},
      {"fr", {"NIVEAU TERMINÉ !", "Réessayer « Continuer » ÀÂÇÉÈÊËÎÏÔŒÙÛÜŸ àâçéèêëîïôœùûüÿ"}},
      {"es", {"¡NIVEL COMPLETADO!", "¿Reintentar? Años ÁÉÍÑÓÚÜ áéíñóúü"}},
      {"it", {"LIVELLO COMPLETATO!", "Più già perché così ÀÈÉÌÒÙ àèéìòù"}},
      {"pt", {"NÍVEL CONCLUÍDO!", "Ação não disponível: ÃÕÇÂÊÔÁÉÍÓÚÀ ãõçâêôáéíóúà"}},
      {"nl", {"LEVEL VOLTOOID!", "Opnieuw proberen, ĳs één ëï"}},
      {"pl", {"POZIOM UKOŃCZONY!", "Zażółć gęślą jaźń ĄĆĘŁŃÓŚŹŻ", "Ukończone poziomy: 12"}},
      {"tr", {"BÖLÜM TAMAMLANDI!", "Tekrar dene: ÇĞİÖŞÜ çğıöşü", "Işık ılık süt iç"}},
      {"ru",
       {"УРОВЕНЬ ПРОЙДЕН!", "Пройдено уровней: 12", "Съешь же ещё этих мягких французских булок",
        "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"}},
      {"ja",
       {"レベルクリア！", "クリアしたレベル：１２",
        "もう一度　続ける　設定　音楽　効果音　振動　言語",
        "いろはにほへと　ちりぬるを　わかよたれそ　つねならむ　うゐのおくやま　けふこえて",
        "ボトルをタップして、同じ色のテープに運ぼう。時間切れ！空きがありません。",
        "東京大阪京都北海道沖縄春夏秋冬朝昼晩月火水木金土日年時分秒上下左右前後中外内"
        "山川海空雨雪風花草木森林石金銀銅鉄赤青黄緑白黒茶紫色形音声話読書聞見行来出入"}},
      {"ko",
       {"레벨 완료!", "완료한 레벨: 12", "다시 시도  계속  설정  음악  효과음  진동  언어",
        "병을 탭해서 같은 색의 테이프로 옮기세요. 시간 초과! 빈 자리가 없어요.",
        "가나다라마바사아자차카타파하 각난닫랄맘밥삿앙잦찿캌탙팦핳 값넋닭많밟삶앉젊흙",
        "키스의 고유조건은 입술끼리 만나야 하고 특별한 기술은 필요치 않다 다람쥐 헌 쳇바퀴에 "
        "타고파 동해 물과 백두산이 마르고 닳도록 하느님이 보우하사 우리나라 만세"}},
  };
  return samples;
}

}  // namespace testing_support
