"""Generates the message catalogues assets/messages/ar.json and en.json: every text a person reads, by key, in
Arabic (right to left) and English. Content files name these keys (lib.Message) instead of holding the texts."""

from lib import *

# key: (Arabic, English). Simple words a small child hears at home; numbers in captions follow the style.
MESSAGES = {
    "title": ("عدّ النجوم", "starcount"),
    # Menu captions name the activity (a noun in Arabic, so no caption speaks to a boy or a girl only).
    "menu.numbers": ("الأعداد", "Numbers"),
    "menu.write": ("الكتابة", "Write"),
    "menu.count": ("العدّ", "Count"),
    "menu.rocket": ("الصاروخ", "Rocket"),
    "menu.add": ("الجمع", "Add"),
    "menu.take_away": ("الطرح", "Take away"),
    "menu.surprise_add": ("تحدّي الجمع", "Adding\nchallenge"),
    "menu.surprise_take_away": ("تحدّي الطرح", "Take-away\nchallenge"),
    "closing.well_done": ("ممتاز!", "Well done!"),
    "mark.question": ("؟", "?"),
    "leave.question": ("هل نخرج؟", "Leave?"),
    "leave.yes": ("نعم", "Yes"),
    "leave.no": ("لا", "No"),
    "leave.grown_ups": ("للكبار: تطبيقات أخرى منّا", "For grown-ups: more apps from us"),
    "leave.all_apps": ("كل تطبيقاتنا", "All our apps"),
    "gate.title": ("للكبار", "For grown-ups"),
    # The gate's task: {1} .. {4} are number words below.
    "gate.task": ("المس الأرقام بالترتيب:\n{1}، ثم {2}، ثم {3}، ثم {4}", "Tap the digits in this order:\n{1}, then {2}, then {3}, then {4}"),
    "number.0": ("صفر", "zero"),
    "number.1": ("واحد", "one"),
    "number.2": ("اثنان", "two"),
    "number.3": ("ثلاثة", "three"),
    "number.4": ("أربعة", "four"),
    "number.5": ("خمسة", "five"),
    "number.6": ("ستة", "six"),
    "number.7": ("سبعة", "seven"),
    "number.8": ("ثمانية", "eight"),
    "number.9": ("تسعة", "nine"),
    "settings.title": ("إعدادات الكبار", "Settings for grown-ups"),
    "settings.effects": ("المؤثرات الصوتية", "Sound effects"),
    "settings.voices": ("نطق الأعداد", "Spoken numbers"),
    "settings.volume": ("مستوى الصوت", "Volume"),
    "settings.fullscreen": ("ملء الشاشة", "Full screen"),
    "settings.gate": ("قفل الكبار", "Grown-ups' lock"),
    "settings.language": ("اللغة", "Language"),
    "settings.language.numerals": ("كالأرقام", "As digits"),
}

CATALOGUES = (("ar", "rtl", 0), ("en", "ltr", 1))


def main():
    for language, direction, column in CATALOGUES:
        write_json("messages/%s.json" % language, {
            "language": language, "direction": direction,
            "messages": {key: texts[column] for key, texts in sorted(MESSAGES.items())}})


if __name__ == "__main__":
    main()
