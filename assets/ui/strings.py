"""Every text of the pack: the localised labels of "MultiLanguage.plist", the localised game
titles drawn into the title pictures and the language names drawn into the language buttons.

Language ids are positions in the game's table of 55 two-letter codes; only eleven languages
can be picked in the game, the other ids show English.
"""

# The game's language codes, in id order. Three of them carry a leading blank on purpose: the
# game stores them that way so that a device code never matches them.
LANGUAGE_CODES = [
    "ad", "af", "ar", "be", "bg", "bn", "bs", "ca", "cs", "da", "de", "el", "em", "en", "eo",
    "es", "et", "fa", "fi", "fr", "he", "hi", " hr", "hu", "id", "it", "ja", "ka", "kn", "ko",
    "lt", " lv", "mk", "mr", "nl", "no", "pa", "pl", "pt", "px", "ro", "ru", "sk", "sl", "sq",
    "sr", "sv", "ta", "te", " th", "tr", "uk", "ur", "vi", "zh",
]
assert len(LANGUAGE_CODES) == 55

ENGLISH = 13
# The eleven languages of the language popup, in the popup's button order (button index ->
# language id). Title and language-name pictures follow this order.
POPUP_LANGUAGES = [54, 19, 10, 15, 41, 29, 26, 34, 2, 21, 13]
TRANSLATED = [i for i in POPUP_LANGUAGES if i != ENGLISH]

# Column order of the table below.
COLUMNS = ["en", "fr", "de", "es", "ru", "ko", "ja", "nl", "ar", "hi", "zh"]

# Key -> texts in COLUMNS order. The key itself is the English label the game looks up. The
# power labels are shown as two stacked words ("More" over "Timer"), so each language's pair is
# split where a player reads the break, even when that means the first key holds the second
# word of the English phrase (Korean "More" is 시간 so that the button reads 시간 / 추가).
# Every text must fit the picture it sits on at the size the game gives it (tests/e2e/
# label_fit.py), so some are the short word of their language: Russian "Level" is Этап (the
# level pill, and the Skip button's second line), with the popup titles to match; Arabic
# "Level" is مستوى without the article; Dutch "Magnet" is Hint (Magneet ran into the icon).
LABELS = {
    "Level": ["Level", "Niveau", "Level", "Nivel", "Этап", "레벨", "レベル", "Level",
              "مستوى", "स्तर", "关卡"],
    "Counter": ["Counter", "Trouvées", "Gefunden", "Halladas", "Найдено", "찾음", "発見",
                "Gevonden", "الفروق", "मिले", "已找到"],
    "More": ["More", "Plus de", "Mehr", "Más", "Доп.", "시간", "時間", "Meer", "وقت",
             "अधिक", "增加"],
    "Timer": ["Timer", "temps", "Zeit", "tiempo", "время", "추가", "追加", "tijd", "إضافي",
              "समय", "时间"],
    "Reveal": ["Reveal", "Révéler", "Eine", "Revelar", "Найти", "하나", "ひとつ", "Eén",
               "اكشف", "एक", "揭示"],
    "One": ["One", "une", "finden", "una", "одно", "공개", "発見", "vinden", "واحدًا",
            "दिखाएँ", "一处"],
    "Magnet": ["Magnet", "Aimant", "Magnet", "Imán", "Магнит", "자석", "磁石", "Hint",
               "مغناطيس", "चुंबक", "磁铁"],
    "Magic": ["Magic", "Baguette", "Zauber-", "Varita", "Чудо-", "마법", "魔法の", "Tover-",
              "عصا", "जादुई", "魔法"],
    "Wand": ["Wand", "magique", "stab", "mágica", "палочка", "지팡이", "ステッキ", "staf",
             "سحرية", "छड़ी", "棒"],
    "Zap": ["Zap", "Figer", "Zeit-", "Parar", "Стоп", "시간", "時間", "Bevries", "تجميد",
            "समय", "冻结"],
    "Time": ["Time", "le temps", "stopp", "tiempo", "время", "정지", "停止", "tijd", "الوقت",
             "रोकें", "时间"],
    "Skip": ["Skip", "Passer", "Lösen", "Saltar", "Пройти", "건너뛰기", "スキップ", "Los op",
             "تخطي", "छोड़ें", "跳过"],
    "Level Completed": ["Level Completed", "Niveau terminé !", "Level geschafft!",
                        "¡Nivel completado!", "Этап пройден!", "레벨 완료!", "レベルクリア！",
                        "Level voltooid!", "اكتمل المستوى", "स्तर पूरा!", "过关啦！"],
    "Level Failed": ["Level Failed", "Niveau échoué", "Level verloren", "Nivel fallido",
                     "Этап провален", "레벨 실패", "レベル失敗", "Level mislukt",
                     "فشل المستوى", "स्तर विफल", "闯关失败"],
    "Level Paused": ["Level Paused", "Pause", "Pause", "Pausa", "Пауза", "일시 정지", "一時停止",
                     "Gepauzeerd", "إيقاف مؤقت", "खेल रुका", "游戏暂停"],
    # Kept results (the pack switch "RecordProgress"): the completed popup's best time, where
    # the game puts the seconds left in place of %s, and its "new best" mark. "Decimal Point" is
    # the sign between the seconds and their tenths.
    "Best Time: %s s": ["Best Time: %s s", "Record : %s s", "Bestzeit: %s s",
                        "Récord: %s s", "Рекорд: %s с", "최고 기록: %s초", "ベスト: %s秒",
                        "Beste tijd: %s s", "أفضل وقت: %s ث", "सर्वश्रेष्ठ: %s से.",
                        "最佳：%s秒"],
    "New Best!": ["New Best!", "Record !", "Rekord!", "¡Récord!", "Рекорд!", "신기록!",
                  "新記録！", "Record!", "رقم قياسي!", "नया रिकॉर्ड!", "新纪录！"],
    "Decimal Point": [".", ",", ",", ",", ",", ".", ".", ",", ".", ".", "."],
}

# Language id of each column.
COLUMN_IDS = {"en": 13, "fr": 19, "de": 10, "es": 15, "ru": 41, "ko": 29, "ja": 26, "nl": 34,
              "ar": 2, "hi": 21, "zh": 54}


def multilanguage_table():
    """Key -> list of 55 texts, element i for language id i (English where not translated)."""
    table = {}
    for key, texts in LABELS.items():
        assert len(texts) == len(COLUMNS), key
        row = [texts[0]] * len(LANGUAGE_CODES)
        for col, text in zip(COLUMNS, texts):
            row[COLUMN_IDS[col]] = text
        table[key] = row
    return table


# The game's title as each language writes it, for the title pictures. The file name of each
# picture is the one the title screen loads for that language id.
TITLES = {
    13: ("Start_title.png", "Spot the Difference"),
    54: ("Start_Chinese(Simplified).png", "找不同"),
    19: ("Start_French.png", "Trouve les différences"),
    10: ("Start_German.png", "Finde die Unterschiede"),
    15: ("Start_Spanish.png", "Busca las diferencias"),
    34: ("Start_Dutch.png", "Zoek de verschillen"),
    41: ("Start_Russian.png", "Найди отличия"),
    29: ("Start_Korean.png", "틀린 그림 찾기"),
    26: ("Start_Japanese.png", "まちがいさがし"),
    2: ("Start_Arabic.png", "اكتشف الفروق"),
    21: ("Start_Hindi.png", "अंतर ढूँढो"),
}

# Each popup language in its own name, in popup button order ("Language_%d.png").
LANGUAGE_NAMES = ["简体中文", "Français", "Deutsch", "Español", "Русский", "한국어", "日本語",
                  "Nederlands", "العربية", "हिन्दी", "English"]

# The script each language id is written in, which decides the font that draws it.
SCRIPT_OF_ID = {54: "zh", 26: "ja", 29: "ko", 2: "ar", 21: "hi"}


def script_of(lang_id):
    return SCRIPT_OF_ID.get(lang_id, "latin")
