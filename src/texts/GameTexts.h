#pragma once
// Every text the player reads, in one place, grouped by the screen or window that shows
// it. A new text is one entry here: texts::<screen>::k<Name>, with an English gloss where
// the name does not say what it reads. Texts with {0}, {1} placeholders are formatted by
// the code that shows them. Words that are data rather than captions (the levels, the
// letter sets of the puzzle) stay with their data.

namespace texts {

// Captions shared by many windows and the message box's default buttons.
namespace common {
inline constexpr const char* kOk = "باشه";
inline constexpr const char* kYes = "بله";
inline constexpr const char* kNo = "خیر";
inline constexpr const char* kTryAgain = "تلاش دوباره";
inline constexpr const char* kCancel = "انصراف";
inline constexpr const char* kClose = "بستن";
// "View": opens what an offer or a message points at.
inline constexpr const char* kView = "مشاهده";
inline constexpr const char* kLater = "بعداً";
}  // namespace common

// The logo screen while the game starts.
namespace startup {
// "Getting the game ready"
inline constexpr const char* kPreparing = "در حال آماده سازی بازی";
// "Loading the game's data"
inline constexpr const char* kLoadingData = "در حال بارگذاری داده های بازی";
// The saved progress could not be read: start afresh or quit.
inline constexpr const char* kDamagedProfile =
    "پیشرفت ذخیره‌شده‌ی بازی خوانده نشد.\n"
    "می‌توانی بازی را از نو شروع کنی یا از بازی بیرون بروی.";
inline constexpr const char* kStartAfresh = "شروع از نو";
inline constexpr const char* kQuit = "خروج";
}  // namespace startup

// The question the Back key asks.
namespace back {
// "Go back to the previous screen?"
inline constexpr const char* kBackToFirstMenu = "می‌خوای به صفحه‌ی قبلی برگردی؟";
// "Really leave the game?"
inline constexpr const char* kQuitGame = "واقعاً می‌خوای از بازی بری؟";
}  // namespace back

// The settings window.
namespace settings {
inline constexpr const char* kTitle = "تنظیمات";
inline constexpr const char* kMusic = "موسیقی";
inline constexpr const char* kSounds = "صداها";
inline constexpr const char* kLargeText = "نوشته‌های بزرگ";
inline constexpr const char* kPersianDigits = "ارقام فارسی";
// "Right and wrong marks"
inline constexpr const char* kJudgementMarks = "نشانه‌ی درست و غلط";
// The button that shows the lessons again.
inline constexpr const char* kTutorialAgain = "دیدن دوباره‌ی آموزش";
// "The lessons will be shown again in the first levels."
inline constexpr const char* kTutorialAgainNotice =
    "آموزش‌ها در مرحله‌های اول دوباره نشان داده می‌شوند.";
}  // namespace settings

// The rate-the-game window.
namespace rate {
// "Rate Zerafin"
inline constexpr const char* kTitle = "امتیاز به زرافین";
inline constexpr const char* kMessage = "از زرافین خوشت آمده؟ با امتیاز دادن به بازی در بازار از ما حمایت کن!";
// "I'll rate it"
inline constexpr const char* kRate = "امتیاز می‌دهم";
inline constexpr const char* kNever = "هرگز";
}  // namespace rate

// The first menu and the level map's season titles.
namespace first_menu {
// "Start the game"
inline constexpr const char* kPlay = "شروع بازی";
// "Season ", followed by the season's name.
inline constexpr const char* kSeasonPrefix = "فصل ";
inline constexpr const char* kSpring = "بهار";
inline constexpr const char* kSummer = "تابستان";
inline constexpr const char* kAutumn = "پاییز";
inline constexpr const char* kWinter = "زمستان";
}  // namespace first_menu

// The season wheel.
namespace season_wheel {
inline constexpr const char* kComingSoon = "به‌زودی";
inline constexpr const char* kEnter = "ورود";
}  // namespace season_wheel

// The level map and the challenge list.
namespace level_map {
// Every level is played: wait for our next update, and rate the game.
inline constexpr const char* kWaitForUpdate =
    "برای ادامه بازی منتظر بروزرسانی بعدی ما باشید.\n"
    "لطفا با ثبت نظر خود و امتیاز به بازی، از ما حمایت کنید.\n"
    "\n"
    "با سپاس و درود.";
// "Check for an update", on two lines.
inline constexpr const char* kCheckUpdate =
    "بررسی\n"
    "بروزرسانی";
}  // namespace level_map

// Challenge mode: the list's rows and headers.
namespace challenge {
// "Challenge {0} of {1}"
inline constexpr const char* kInfo = "چالش {0} از {1}";
// "Tutorial challenge"
inline constexpr const char* kTutorialDescription = "چالش آموزشی";
// "{0} points / {1} points"
inline constexpr const char* kScore = "{0} امتیاز / {1} امتیاز";
inline constexpr const char* kFirstSeason = "فصل اول";
inline constexpr const char* kSecondSeason = "فصل دوم";
inline constexpr const char* kThirdSeason = "فصل سوم";
inline constexpr const char* kFourthSeason = "فصل چهارم";
}  // namespace challenge

// The lessons of the guide in the first levels.
namespace tutorial {
// "Go on", under the guide's bubble.
inline constexpr const char* kNext = "ادامه";
// "Start", under the bubble of the challenge bar's step (the level is the player's then).
inline constexpr const char* kStart = "شروع";
// Hello, the word and its label: build its synonym or antonym.
inline constexpr const char* kIntroWord =
    "سلام! من راهنمای تو هستم. این کلمه را می‌بینی؟ برچسب بالایش می‌گوید هم‌معنی‌اش را با حرف‌ها "
    "بسازی "
    "یا "
    "متضادش را.";
// Tap this letter to seat it on the dish.
inline constexpr const char* kIntroTapLetter = "روی این حرف بزن تا روی سینی چرخان بنشیند.";
// Now tap the next letter.
inline constexpr const char* kIntroNextLetter = "حالا حرف بعدی را بزن.";
// The dish reads its letters in turning order; the rest is yours.
inline constexpr const char* kIntroReadOrder =
    "حرف‌ها روی سینی به ترتیبِ دورشان خوانده می‌شوند. بقیه‌اش با "
    "تو!";
// The dish turns: tap each letter when its place is next to the last one.
inline constexpr const char* kTurnTiming =
    "سینی می‌چرخد؛ هر حرف را وقتی بزن که جایش درست کنار حرف قبلی "
    "باشد.";
// A letter that hits another breaks both.
inline constexpr const char* kTurnCollide =
    "اگر حرفی به حرف دیگری بخورد، هر دو می‌شکنند. مراقب باش!";
// From this level there is a timer: the colder the coffee pot, the fewer stars.
inline constexpr const char* kTimer =
    "از این مرحله زمان داری! هرچه قهوه‌جوش سردتر شود، ستاره‌ی "
    "کمتری "
    "می‌گیری.";
// This button fills the time again; free in the lesson.
inline constexpr const char* kResetTimer =
    "این دکمه زمان را دوباره پر می‌کند. در آموزش رایگان است؛ "
    "امتحانش "
    "کن!";
// The challenge bar moves on a step with each level won; press Start and send the first letter.
inline constexpr const char* kChallengeBar =
    "این نوارِ چالش است: هر مرحله را که ببری، یک قدم جلو می‌رود. «شروع» را بزن و اولین حرف "
    "را "
    "بفرست!";
// The timer has started (the challenge lesson goes on after the first letter): the
// colder the coffee pot, the fewer stars.
inline constexpr const char* kChallengeTimer =
    "زمان شروع شد! هرچه قهوه‌جوش سردتر شود، ستاره‌ی کمتری "
    "می‌گیری.";
// Stuck? This button shows where a letter goes.
inline constexpr const char* kHelpWord =
    "گیر کرده‌ای؟ این دکمه جای یک حرف را نشانت می‌دهد. حالا رایگان "
    "امتحانش "
    "کن!";
// This button moves the letters on the ground around.
inline constexpr const char* kReshuffle =
    "این دکمه حرف‌های روی زمین را جابه‌جا می‌کند.";
// Undo and refill appear once the timer starts. Good luck!
inline constexpr const char* kMoreAids =
    "دکمه‌های برگرداندن و پر کردن زمان هم با شروع زمان پیدا "
    "می‌شوند. "
    "موفق "
    "باشی!";
// A gift on the dish: seat a letter next to it to take it.
inline constexpr const char* kGiftOnDish = "یک هدیه روی سینی است! حرفی را کنارش بنشان تا هدیه مال تو شود.";
// Gifts gather up here and bring coins at the level's end.
inline constexpr const char* kGiftsCollect =
    "هدیه‌ها این بالا جمع می‌شوند و آخر مرحله برایت سکه می‌آورند.";
}  // namespace tutorial

// The level's own messages (advertisements to keep a level, the last level played).
namespace level {
// Every level is played: wait for our next update (the level's own wording).
inline constexpr const char* kAllLevelsPlayed =
    "برای ادامه‌ی بازی منتظر به‌روزرسانی بعدی ما باشید.\n"
    "لطفاً با ثبت نظر و امتیاز خود به بازی از ما حمایت کنید.\n"
    "\n"
    "با سپاس و درود.";
// No advertisement was found (spelt with joiners, unlike ads::kNoContent).
inline constexpr const char* kNoAdContent =
    "محتوایی از سوی ارائه‌دهنده‌ی تبلیغ یافت نشد.";
// The advertisement was not watched to the end (spelt with joiners).
inline constexpr const char* kAdNotCompleted =
    "مشاهده‌ی کامل تبلیغ موفقیت‌آمیز نبود.";
// "{0} more advertisements to watch."
inline constexpr const char* kKeepLevelAdsLeft = "مشاهده‌ی {0} تبلیغ دیگر باقی مانده.";
inline constexpr const char* kGoOn = "ادامه دادن";
// "{0} advertisements open the next level."
inline constexpr const char* kNextLevelAds =
    "برای باز کردن مرحله‌ی بعدی {0} تبلیغ باید مشاهده شود.";
// "Show the advertisements"
inline constexpr const char* kShowAds = "نمایش تبلیغ\u200Cها";
}  // namespace level

// The loss window: why the level was lost.
namespace loss {
// "The saucer broke"
inline constexpr const char* kBrokenCause = "نعلبکی شکست";
// "The coffee pot went cold"
inline constexpr const char* kTimeOutCause = "قهوه‌جوش سرد شد";
}  // namespace loss

// The second-chance window: what the price buys.
namespace chance {
// "Warm the coffee pot with:"
inline constexpr const char* kTimeOutResume = "گرم کردن قهوه‌جوش با:";
// "Gather up and warm with:"
inline constexpr const char* kBrokenResume = "واچیدن و گرم کردن با:";
}  // namespace chance

// The win window (the spaces around the words are part of the line).
namespace win {
inline constexpr const char* kSynonymWord = " مترادف ";
inline constexpr const char* kAntonymWord = " متضاد ";
}  // namespace win

// The store.
namespace store {
inline constexpr const char* kTitle = "فروشگاه";
}  // namespace store

// Coins.
namespace coins {
// "{0} coins received."
inline constexpr const char* kReceived = "تعداد {0} سکه دریافت شد.";
}  // namespace coins

// The free-coin window, its buttons and its code entry.
namespace free_coin {
// "Free coins"
inline constexpr const char* kTitle = "سکه رایگان";
inline constexpr const char* kGiftCode = "کد هدیه";
// The referrer's code.
inline constexpr const char* kReagentCode = "کد معرف";
inline constexpr const char* kLuckyWheel = "گردونه شانس";
// The wheel now, for 100 coins.
inline constexpr const char* kSkipWheelWait = "گردونه -100";
inline constexpr const char* kTelegram = "تلگرام";
inline constexpr const char* kInstagram = "اینستاگرام";
inline constexpr const char* kSubmit = "ثبت";
// "Your user code: ", followed by the code.
inline constexpr const char* kYourUserCode = "کد کاربری شما: ";
inline constexpr const char* kWatchAd = "تماشای تبلیغ";
// " coins", after the number.
inline constexpr const char* kCoinsSuffix = " سکه";
// The code panel's prompts, shown until something is typed.
inline constexpr const char* kGiftCodePlaceholder = "کد هدیه خود را وارد کنید...";
inline constexpr const char* kReagentCodePlaceholder = "کد معرف خود را وارد کنید...";
inline constexpr const char* kEnterGiftCode = "لطفا کد هدیه را وارد کنید";
// The gift code typed is not valid (checked here).
inline constexpr const char* kGiftCodeInvalidLocal = "کد هدیه وارد شده نامعتبر است";
// The gift code typed is not valid (the service said so).
inline constexpr const char* kGiftCodeRefused = "کد هدیه وارد شده نامعبتر می باشد.";
inline constexpr const char* kEnterReagentCode = "لطفا کد معرف خود را وارد کنید";
inline constexpr const char* kReagentIncomplete = "کد معرف وارد شده ناقص است";
inline constexpr const char* kReagentRefused = "کد معرف وارد شده نامعبتر می باشد.";
// A gift code cannot be registered now; try later.
inline constexpr const char* kGiftCodeFailed =
    "ثبت کد هدیه در حال حاظر امکان پذیر نمیاشد لطفا در زمان دیگری تلاش کنید.";
// A referrer's code cannot be registered now; try later.
inline constexpr const char* kReagentFailed = "ثبت کد معرف در حال حاظر امکان پذیر نمیاشد لطفا در زمان دیگری تلاش کنید.";
// Not enough coins for the wheel: the store sells them.
inline constexpr const char* kMoreCoins =
    "برای باز کردن گردونه شانس به سکه بیشتری نیاز داری، میتونی از فروشگاه میزان سکه مورد نیازت رو بخری.";
// The wheel needs the internet; check the connection and the VPN.
inline constexpr const char* kWheelNeedsInternet =
    "برای باز کردن گردونه شانس نیاز به اتصال اینترنت است.\n"
    "لطفا از برقراری ارتباط اینترنت و قطع بودن فیلترشکن خود اطمینان حاصل کنید.";
// The same, as the free-coin button words it (its full stop leads).
inline constexpr const char* kWheelNeedsInternetButton =
    ".برای باز کردن گردونه شانس نیاز به اتصال اینترنت است\n"
    "لطفا از برقراری ارتباط اینترنت و قطع بودن فیلترشکن خود اطمینان حاصل کنید.";
// The wheel now, without its wait (the -100 sits on the button's tag).
inline constexpr const char* kWheelNow = "گردونه فوری";
// The e-mail offer once an e-mail is registered.
inline constexpr const char* kEmailRegistered = "ایمیل شما قبلا\nثبت شده است";
// The referrer's-code offer once a code is registered (the button's wording).
inline constexpr const char* kReagentRegistered = "کد معرف قبلا\nثبت شده است";
// The same state, as the free-coin window words it.
inline constexpr const char* kReagentUsed = "کد معرف\nقبلا ثبت شده است";
// A referrer's code needs the internet once; connect now?
inline constexpr const char* kReagentQuestion =
    "برای ثبت کد معرف خود میابسیت یک بار به اینترنت متصل شوید.\nآیا اکنون متصل میشوید؟";
// After a share: the friend must enter the code in the free-coin menu to earn the reward.
inline constexpr const char* kShareReminder =
    "برای دریافت \"جایزه معرفی دوستان\" دوست شما حتما باید کد دعوت دریافتی را پس از نصب بازی با مراجعه به منوی سکه "
    "رایگان، آن را ثبت کند.";
// The operation did not complete; try another time.
inline constexpr const char* kOperationFailed = "عملیات به درستی انجام نشد، لطفا در زمان دیگری تلاش کنید.";
}  // namespace free_coin

// The lucky wheel.
namespace lucky_wheel {
inline constexpr const char* kTitle = "گردونه شانس";
inline constexpr const char* kSpin = "بچرخان";
// Watch an advertisement to turn the wheel once more.
inline constexpr const char* kSecondSpin =
    "با مشاهده یک تبلیغ، دوباره گردونه شانس را بچرخانید و شانس خود را امتحان کنید.";
}  // namespace lucky_wheel

// Rewarded advertisements.
namespace ads {
// The advertisement was not watched to the end.
inline constexpr const char* kNotCompleted = "مشاهده کامل تبلیغ موفقیت آمیز نبود.";
// The provider had no advertisement to show.
inline constexpr const char* kNoContent = "محتوایی از سوی ارائه دهنده تبلیغ یافت نشد.";
// "Preparing and fetching an advertisement"
inline constexpr const char* kPreparing = "در حال آماده سازی و دریافت تبلیغ";
// "Fetching an advertisement again"
inline constexpr const char* kRetrying = "در حال دریافت مجدد تبلیغ";
// "Take the reward", at the end of a house advertisement.
inline constexpr const char* kReward = "دریافت جایزه";
// The tag on the level's small advertisement button.
inline constexpr const char* kAdTag = "تبلیغ";
}  // namespace ads

// The internet check panel.
namespace connection {
// "Checking the internet connection"
inline constexpr const char* kChecking = "در حال بررسی ارتباط اینترنت";
inline constexpr const char* kConnected = "ارتباط برقرار گردید.";
// No connection: check the phone's internet and that the VPN is off.
inline constexpr const char* kFailure =
    "ارتباط برقرار نشد.\n"
    "\n"
    "لطفاً از اتصال اینترنت گوشی\n"
    "و قطع بودن فیلترشکن خود مطمئن شوید.";
// "Try again" (the panel's own wording).
inline constexpr const char* kTryAgain = "تلاش مجدد";
}  // namespace connection

// The game service's account and version messages.
namespace account {
inline constexpr const char* kConnectionFailed = "ارتباط برقرار نشد.";
// "Loading the game's data" (with a joiner, unlike startup::kLoadingData).
inline constexpr const char* kLoadingData = "در حال بارگذاری داده‌های بازی";
// "Account", the button over the level.
inline constexpr const char* kAccountButton = "حساب";
// The account is active on another device: move it here?
inline constexpr const char* kActiveElsewhere =
    "حساب شما روی یک دستگاه دیگر فعال شده است!\n"
    "آیا مایل به فعال کردن حساب خود روی دستگاه فعلی هستید؟";
// This game was installed before: restore its levels and coins?
inline constexpr const char* kRestoreOffer =
    "شما قبلاً این بازی را نصب کرده‌اید.\n"
    "آیا می‌خواهید مراحل و سکه‌هایی که قبلاً داشته‌اید بازیابی "
    "شود؟";
inline constexpr const char* kOperationError =
    "خطا در انجام عملیات!\n"
    "لطفاً دوباره تلاش کنید.";
// Data cannot be restored: the account moved between devices too often.
inline constexpr const char* kRestoreRefused =
    "امکان بازگردانی داده‌های بازی به دلیل فعال‌سازی مکرر حساب روی دستگاه‌های "
    "مختلف "
    "وجود "
    "ندارد.";
// A new version is out: update and take {0} coins.
inline constexpr const char* kNewVersion =
    "نسخه‌ی جدید بازی هم‌اکنون منتشر شده؛ برای دریافت مراحل بیشتر و رفع خطاهای احتمالی، بازی رو به‌روزرسانی "
    "کن "
    "و "
    "{0} سکه جایزه بگیر.";
inline constexpr const char* kUpdate = "به‌روزرسانی";
// "This version's changes :(", followed by the version and ")".
inline constexpr const char* kChangesTitle = "تغییرات این نسخه :(";
// The list of this version's changes.
inline constexpr const char* kChanges =
    "- تغییر مراحل بازی به چالش‌های اعتیادآور\n"
    "- اضافه شدن 50 چالش به فصل همایون\n"
    "- اضافه شدن گردونه طلایی به گردونه شانس\n"
    "- اضافه کردن بخش پیام‌ها به صفحه‌ی تنظیمات\n"
    "- بهینه‌سازی منابع و کاهش حجم نهایی بازی\n"
    "- رفع سایر مشکلات گزارش شده...";
// Open the lessons again to learn the new challenges.
inline constexpr const char* kTutorialNotice =
    "دوست عزیز، حتماً برای آشنایی با تغییرات اعمال‌شده در بازی و نحوه‌ی بازی کردن چالش‌ها، در محیط بازی "
    "روی "
    "دکمه "
    "\"باز کردن آموزش\" بزنید و مجددا آموزش را با توضیحات جدید مطالعه کنید؛ همچنین با مراجعه به بخش پیام‌ها "
    "در "
    "منوی "
    "تنظیمات می‌توانید توضیحات لازم را دریافت کرده تا در محیط بازی "
    "دچار "
    "سردرگمی "
    "نشوید...";
// "{0} coins received for referring {1} new players."
inline constexpr const char* kReferralCoins = "تعداد {0} سکه برای معرفی {1} کاربر جدید دریافت شد.";
inline constexpr const char* kImportFailed = "عملیات به درستی انجام نشد.";
}  // namespace account

// The profile window: account, links and messages, and its replies.
namespace profile {
inline constexpr const char* kAccountTab = "حساب کاربری";
inline constexpr const char* kContactTab = "ارتباط با ما";
inline constexpr const char* kMessagesTab = "پیام‌ها";
// "Your invitation code:"
inline constexpr const char* kYourCode = "کد دعوت شما:";
// "You have no invitation code!"
inline constexpr const char* kNoCode = "شما کد دعوت ندارید !";
// "Version ", followed by the version.
inline constexpr const char* kVersionPrefix = "نسخه ";
inline constexpr const char* kEmailPlaceholder = "ایمیل خود را وارد کنید...";
// "Type the confirmation code..."
inline constexpr const char* kCodePlaceholder = "کد تائید را وارد کنید...";
inline constexpr const char* kSubmitEmail = "ثبت ایمیل";
inline constexpr const char* kCheckCode = "بررسی کد تائید";
inline constexpr const char* kEmailRegistered = "ایمیل شما ثبت شده است.";
// "Introduce to friends"
inline constexpr const char* kShare = "معرفی به دوستان";
inline constexpr const char* kRateGame = "امتیاز به بازی";
inline constexpr const char* kSupport = "ارتباط با پشتیبانی";
inline constexpr const char* kWebsite = "سایت ما";
inline constexpr const char* kNoMessages = "پیامی وجود ندارد.";
// The support mail's subject, followed by the user id and the code.
inline constexpr const char* kSupportSubject = "ارتباط با واحد فنی - بازی زرافین - ";
inline constexpr const char* kEnterEmail = "لطفا ایمیل خود را وارد کنید.";
inline constexpr const char* kCodeInvalid = "کد وارد شده نامعتبر است";
inline constexpr const char* kEmailInvalid = "ایمیل وارد شده نامعتبر است";
// "Carrying out the request"
inline constexpr const char* kWorking = "در حال اجرای درخواست";
// The connection was not made properly; try later.
inline constexpr const char* kNoConnection = "ارتباط به درستی برقرار نشد، لطفا در زمان دیگری تلاش کنید.";
// The operation failed; try later.
inline constexpr const char* kFailed =
    "عملیات با خطا مواجه شد!\n"
    "لطفا در زمان دیگری تلاش کنید.";
// A code went to the address: type it in to finish.
inline constexpr const char* kCodeMailed =
    "کد تائید به ایمیل ثبت شده ارسال گردید، لطفا جهت ثبت نهایی ایمیل و انجام عملیات ذخیره یا بازیابی داده های بازی، کد "
    "دریافتی را مجددا در کادر مربوطه وارد کنید.";
// This cannot be done now; try later.
inline constexpr const char* kRecoverUnavailable =
    "انحام عملیات در حال حاظر امکان پذیر نمیاشد لطفا در زمان دیگری تلاش کنید.";
// No data found: send the code and the address to support.
inline constexpr const char* kNoDataFound =
    "متاسفانه دادهای برای شما یافت نشد!\n"
    "جهت بررسی مشکل پیش آمده، کد معرفی (کد کاربری) و ایمیل خود را برای پشتیبانی فنی ارسال نمایید.";
// Data cannot be restored: the account moved between devices too often.
inline constexpr const char* kRestoreRefused =
    "امکان بازگردانی داده های بازی به دلیل فعال سازی مکرر حساب روی دستگاه های مختلف وجود ندارد.";
inline constexpr const char* kOperationError = "خطا در انجام عملیات";
// The invitation and the code were copied: send it to friends.
inline constexpr const char* kInvitationCopied = "متن دعوت همراه با کد شما کپی شد؛ آن را برای دوستانتان بفرستید.";
// Inviting needs a referrer's code, which needs the internet once: connect now?
inline constexpr const char* kNeedReagentCode =
    "برای معرفی بازی به سایر دوستان خود باید حتما کد معرف داشته باشید تا بتوانید به ازای معرفی بازیکن جدید، سکه رایگان "
    "خود را دریافت نمایید.\n"
    "جهت دریافت کد معرف کافیست یک بار به اینترنت متصل شوید؛ آیا اکنون متصل میشوید؟";
// The invitation up to the code.
inline constexpr const char* kInviteOpening =
    "سلام 😉👋\n"
    "نظرت درباره یه بازی حدس کلمه با چاشنی هیجان و سرعت عمل چیه؟ 😃\n"
    "من این بازی رو نصب کردم، به شما هم پیشنهاد میکنم که حتما نصب کنی. 😁😅\n"
    "راستی بعد از نصب بازی یادت نره کد ";
// The invitation after the code, up to the code again.
inline constexpr const char* kInviteAfterCode =
    " رو تو قسمت سکه رایگان وارد کنی چون یه جایزه خوب چشم به راهته\u200C.😍\n"
    "منتظرتیم رفیق!🤩\n"
    "\n"
    "💎 کد دعوت: ";
// The invitation's links, each followed by its address.
// The invitation that is shared, piece by piece around the code and the links.
inline constexpr const char* kInviteHello = "سلام 😉👋";
inline constexpr const char* kInviteQuestion = "نظرت درباره یه بازی حدس کلمه با چاشنی هیجان و سرعت عمل چیه؟ 😃";
inline constexpr const char* kInviteInstalled = "من این بازی رو نصب کردم، به شما هم پیشنهاد میکنم که حتما نصب کنی. 😁😅";
inline constexpr const char* kInviteBeforeCode = "راستی بعد از نصب بازی یادت نره کد ";
inline constexpr const char* kInviteAfterCodeShared =
    " رو تو قسمت سکه رایگان وارد کنی چون یه جایزه خوب چشم به راهته\u200C.😍";
inline constexpr const char* kInviteWaiting = "منتظرتیم رفیق!🤩";
inline constexpr const char* kInviteCode = "💎 کد دعوت: ";
inline constexpr const char* kInviteDownload = "🔗 لینک دانلود بازی: ";
inline constexpr const char* kInviteVideo = "🎬 لینک تماشای بازی: ";
inline constexpr const char* kInviteTelegram = "🆔 تلگرام ما: ";
inline constexpr const char* kInviteInstagram = "🆔 اینستاگرام ما: ";
inline constexpr const char* kInviteWebsite = "🆔 سایت ما: ";
}  // namespace profile

// Words painted into the pictures.
namespace art {
// The game's name on the logo and the menu's plaque.
inline constexpr const char* kTitle = "زرافین";
// "A game of words"
inline constexpr const char* kSubtitle = "بازی کلمه‌ها";
inline constexpr const char* kNextLevel = "مرحله‌ی بعد";
inline constexpr const char* kNextChallenge = "چالش بعد";
inline constexpr const char* kAgain = "دوباره";
inline constexpr const char* kVideo = "ویدیو";
inline constexpr const char* kWatchVideo = "تماشای ویدیو";
inline constexpr const char* kSynonymBadge = "مترادف";
inline constexpr const char* kAntonymBadge = "متضاد";
// Broken-saucer titles.
inline constexpr const char* kSaucerBroke = "نعلبکی شکست!";
inline constexpr const char* kOhNoBroke = "ای وای، شکست!";
// Praise for three stars.
inline constexpr const char* kSuperb = "فوق‌العاده!";
inline constexpr const char* kExcellent = "عالی بود!";
inline constexpr const char* kMatchless = "بی‌نظیر!";
// Praise for two stars.
inline constexpr const char* kBravo = "آفرین!";
inline constexpr const char* kVeryGood = "خیلی خوب!";
// Praise for one star.
inline constexpr const char* kGood = "خوب بود!";
inline constexpr const char* kPassed = "قبول شد!";
// Regret on the loss window.
inline constexpr const char* kOhNo = "ای وای!";
inline constexpr const char* kPity = "حیف شد!";
inline constexpr const char* kTryAgain = "دوباره تلاش کن!";
// The shared picture's band: "a word-guessing game with a dash of excitement".
inline constexpr const char* kShareTagline = "بازی حدس کلمه با چاشنی هیجان";
// The letters on the shared picture's saucers.
inline constexpr const char* kShareLetters[] = {"ز", "ر", "ا", "ف", "ی", "ن", "ک", "ل", "م", "ه"};
}  // namespace art

}  // namespace texts
