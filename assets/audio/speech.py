"""What the voices say, in each language the language popup offers, and how each voice speaks.

English is the pack's shared set (files at the root of Resources/); every other language has
the same file names in "voices/<code>/", <code> being the game's two-letter code for it. The
texts say the same as the English ones in the words a child playing would hear; they are written
for espeak-ng, so Japanese is in kana (its dictionary reads kana only) and Chinese goes through
the pinyin voice (the plain Mandarin voice reads the pinyin it makes as English).
"""

# The file names the game plays, in the order every table below follows. The last two are the
# words over the end-of-level jingles.
FILES = [
    "Vantorra.mp3",
    "HOW MANY DIFFERENCES CAN YOU FIND IN BOTH THE PICTURES.mp3",
    "LET'S FIND OUT THE DIFFERENCE IN THE PICTURE.mp3",
    "LETS FINDOUT HOW MANY DIFFERENCES YOU CAN SPOT.mp3",
] + [f"Appreciation{i}.mp3" for i in range(1, 11)] + [f"WrongVocal{i}.mp3" for i in range(1, 5)] + [
    "LEVEL COMPLETED.mp3",
    "LEVEL FAILED .mp3",
]
JINGLES = {"LEVEL COMPLETED.mp3": True, "LEVEL FAILED .mp3": False}  # name -> a win

# code -> (espeak-ng voice, pitch 0-99, words per minute). A bright female variant throughout,
# a little slower where the voice is harder to follow (Arabic, Hindi, Japanese, Korean).
VOICES = {
    "en": ("en-us+f3", 62, 150),
    "zh": ("cmn-latn-pinyin+f3", 60, 140),
    "fr": ("fr-fr+f3", 60, 150),
    "de": ("de+f3", 62, 150),
    "es": ("es+f3", 62, 150),
    "ru": ("ru+f3", 60, 145),
    "ko": ("ko+f3", 60, 140),
    "ja": ("ja+f3", 62, 140),
    "nl": ("nl+f3", 62, 150),
    "ar": ("ar+f3", 58, 135),
    "hi": ("hi+f3", 60, 140),
}

TEXTS = {
    "en": [
        "Spot the Difference!",
        "How many differences can you find in both the pictures?",
        "Let's find out the difference in the picture!",
        "Let's find out how many differences you can spot!",
        "Great!", "Well done!", "Awesome!", "Super!", "Fantastic!",
        "You found it!", "Excellent!", "Nice one!", "Brilliant!", "Amazing!",
        "Oops! Try again.", "Not there!", "Hmm, look closer.", "Nope! Keep looking.",
        "Level completed!", "Level failed. Try again!",
    ],
    "zh": [
        "找不同!",
        "你能在两张图片里找到多少处不同?",
        "我们来找找图片里的不同吧!",
        "看看你能找到多少处不同!",
        "太棒了!", "做得好!", "真厉害!", "超级棒!", "太精彩了!",
        "找到了!", "非常好!", "不错!", "真聪明!", "太神奇了!",
        "哎呀!再试一次。", "不在那里!", "嗯,再仔细看看。", "不对!继续找。",
        "过关了!", "没有过关。再试一次!",
    ],
    "fr": [
        "Trouve les différences !",
        "Combien de différences peux-tu trouver dans les deux images ?",
        "Cherchons la différence dans l'image !",
        "Voyons combien de différences tu peux repérer !",
        "Génial !", "Bien joué !", "Super !", "Bravo !", "Fantastique !",
        "Tu l'as trouvée !", "Excellent !", "Joli !", "Brillant !", "Incroyable !",
        "Oups ! Essaie encore.", "Pas ici !", "Hmm, regarde mieux.", "Non ! Continue à chercher.",
        "Niveau terminé !", "Niveau raté. Essaie encore !",
    ],
    "de": [
        "Finde den Unterschied!",
        "Wie viele Unterschiede findest du in beiden Bildern?",
        "Lass uns den Unterschied im Bild finden!",
        "Mal sehen, wie viele Unterschiede du entdeckst!",
        "Toll!", "Gut gemacht!", "Super!", "Spitze!", "Fantastisch!",
        "Gefunden!", "Ausgezeichnet!", "Schön!", "Klasse!", "Wahnsinn!",
        "Hoppla! Versuch es noch mal.", "Nicht da!", "Hmm, schau genauer hin.", "Nein! Such weiter.",
        "Level geschafft!", "Level nicht geschafft. Versuch es noch mal!",
    ],
    "es": [
        "¡Encuentra las diferencias!",
        "¿Cuántas diferencias puedes encontrar en las dos imágenes?",
        "¡Busquemos la diferencia en la imagen!",
        "¡Veamos cuántas diferencias puedes encontrar!",
        "¡Genial!", "¡Bien hecho!", "¡Increíble!", "¡Súper!", "¡Fantástico!",
        "¡La encontraste!", "¡Excelente!", "¡Muy bien!", "¡Brillante!", "¡Asombroso!",
        "¡Uy! Inténtalo de nuevo.", "¡Ahí no!", "Mmm, mira mejor.", "¡No! Sigue buscando.",
        "¡Nivel completado!", "Nivel fallido. ¡Inténtalo de nuevo!",
    ],
    "ru": [
        "Найди отличия!",
        "Сколько отличий ты найдёшь на двух картинках?",
        "Давай найдём отличие на картинке!",
        "Посмотрим, сколько отличий ты заметишь!",
        "Отлично!", "Молодец!", "Здорово!", "Супер!", "Фантастика!",
        "Вот оно!", "Превосходно!", "Хорошо!", "Блестяще!", "Потрясающе!",
        "Ой! Попробуй ещё раз.", "Не там!", "Хм, посмотри внимательнее.", "Нет! Ищи дальше.",
        "Уровень пройден!", "Уровень не пройден. Попробуй ещё раз!",
    ],
    "ko": [
        "틀린 그림 찾기!",
        "두 그림에서 다른 곳을 몇 개나 찾을 수 있나요?",
        "그림에서 다른 곳을 찾아봐요!",
        "다른 곳을 몇 개나 찾을 수 있는지 볼까요?",
        "잘했어요!", "훌륭해요!", "멋져요!", "최고예요!", "환상적이에요!",
        "찾았어요!", "아주 좋아요!", "좋아요!", "대단해요!", "놀라워요!",
        "앗! 다시 해 봐요.", "거기가 아니에요!", "음, 더 자세히 봐요.", "아니에요! 계속 찾아봐요.",
        "레벨 완료!", "레벨 실패. 다시 해 봐요!",
    ],
    "ja": [
        "まちがいさがし!",
        "ふたつの えの なかに まちがいは いくつ みつかるかな?",
        "えの なかの まちがいを さがそう!",
        "まちがいを いくつ みつけられるかな?",
        "すごい!", "よくできました!", "すばらしい!", "スーパー!", "さいこう!",
        "みつけた!", "おみごと!", "いいね!", "かんぺき!", "びっくり!",
        "おっと! もういちど。", "そこじゃないよ!", "うーん、よく みて。", "ちがうよ! さがしつづけて。",
        "レベル クリア!", "レベル しっぱい。 もういちど!",
    ],
    "nl": [
        "Zoek de verschillen!",
        "Hoeveel verschillen kun je in beide plaatjes vinden?",
        "Laten we het verschil in het plaatje zoeken!",
        "Eens kijken hoeveel verschillen jij ziet!",
        "Geweldig!", "Goed gedaan!", "Gaaf!", "Super!", "Fantastisch!",
        "Gevonden!", "Uitstekend!", "Mooi zo!", "Briljant!", "Verbazend!",
        "Oeps! Probeer het nog eens.", "Niet daar!", "Hmm, kijk beter.", "Nee! Zoek verder.",
        "Level gehaald!", "Level niet gehaald. Probeer het nog eens!",
    ],
    "ar": [
        "اكتشف الفرق!",
        "كم فرقًا تستطيع أن تجد في الصورتين؟",
        "هيا نبحث عن الفرق في الصورة!",
        "لنرَ كم فرقًا يمكنك أن تكتشف!",
        "رائع!", "أحسنت!", "مدهش!", "ممتاز!", "خيالي!",
        "وجدته!", "عظيم!", "جميل!", "عبقري!", "مذهل!",
        "عفوًا! حاول مرة أخرى.", "ليس هنا!", "همم، انظر عن قرب.", "لا! تابع البحث.",
        "اكتملت المرحلة!", "لم تنجح في المرحلة. حاول مرة أخرى!",
    ],
    "hi": [
        "अंतर ढूँढो!",
        "दोनों तस्वीरों में तुम कितने अंतर ढूँढ सकते हो?",
        "चलो तस्वीर में अंतर ढूँढें!",
        "देखें तुम कितने अंतर पहचान सकते हो!",
        "बहुत बढ़िया!", "शाबाश!", "कमाल है!", "सुपर!", "शानदार!",
        "मिल गया!", "उत्तम!", "अच्छा है!", "लाजवाब!", "अद्भुत!",
        "उफ़! फिर से कोशिश करो।", "वहाँ नहीं!", "हम्म, ध्यान से देखो।", "नहीं! ढूँढते रहो।",
        "लेवल पूरा हुआ!", "लेवल पूरा नहीं हुआ। फिर से कोशिश करो!",
    ],
}

assert all(len(t) == len(FILES) for t in TEXTS.values()), "every language says every file"
assert set(TEXTS) == set(VOICES)


def folder(code):
    """Where a language's files go, relative to Resources/: the root for the shared English."""
    return "" if code == "en" else f"voices/{code}"
