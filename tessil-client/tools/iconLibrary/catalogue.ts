/**
 * The hand-made part of the icon library: which artwork stands behind the names that the rest
 * of the program spells out, and the family categories of the generated names.
 */

/** Artwork kinds: drawn with strokes, filled, or a filled layer at 25 % under the strokes. */
export type Drawing = "stroke" | "fill" | "duotone";

/** Category words of generated "Cabana" names, by the artwork package's category. */
export const CABANA_CATEGORIES: Record<string, string> = {
  System: "UserInterface",
  Devices: "DevicesElectronics",
  Computers: "DevicesElectronics",
  Electrical: "DevicesElectronics",
  Brand: "SocialMediaBrands",
  Design: "Design",
  Arrows: "Arrows",
  Map: "NavigationTravel",
  Document: "Files",
  Extensions: "Files",
  "E-commerce": "ShoppingEcommerce",
  Currencies: "ShoppingEcommerce",
  Text: "Text",
  Letters: "Text",
  Numbers: "Numbers",
  Shapes: "Shapes",
  Media: "MediaControls",
  Photography: "MediaControls",
  Communication: "Communication",
  Buildings: "Buildings",
  Math: "Math",
  Logic: "Math",
  Vehicles: "Vehicles",
  Food: "FoodDrinks",
  Health: "MedicineHealth",
  Sport: "SportsFitness",
  Development: "Development",
  "Version control": "Development",
  Weather: "Weather",
  Database: "Database",
  Mood: "Mood",
  Games: "Games",
  Nature: "Nature",
  Animals: "Nature",
  Laundry: "PersonalCare",
  Charts: "ChartsGraphs",
  Symbols: "Symbols",
  Badges: "Symbols",
  Gender: "Symbols",
  Gestures: "Gestures",
  Zodiac: "Symbols",
};
export const CABANA_DEFAULT_CATEGORY = "Various";

/** "Cabana" bases in three styles (Line, Solid, Duotone), by artwork name. */
export const CABANA_THREE_STYLES: [base: string, artwork: string][] = [
  ["CabanaChartsGraphsPie5", "chart-pie"],
  ["CabanaCommunicationMail", "mail"],
  ["CabanaDateTimeCalendar03", "calendar"],
  ["CabanaMediaControlsMicrophone", "microphone"],
  ["CabanaMediaControlsMusicalNote01", "music"],
  ["CabanaNavigationTravelPointerLeft", "navigation"],
  ["CabanaPersonalCareShower", "bath"],
  ["CabanaSportsFitnessMedal", "medal"],
  ["CabanaUserInterfaceWarning", "alert-triangle"],
  ["CabanaChartsGraphsCircular8", "chart-donut"],
  ["CabanaDateTimeAlarm", "alarm"],
  ["CabanaDevicesElectronicsWiFi", "wifi"],
  ["CabanaUserInterfaceBookmarkCheck", "bookmark"],
  ["CabanaDevicesElectronicsSIM", "device-sim"],
  ["CabanaFoodDrinksCarrot", "carrot"],
  ["CabanaFoodDrinksCup01", "cup"],
  ["CabanaNavigationTravelCampsite", "tent"],
  ["CabanaSocialMediaBrandsDribbble", "brand-dribbble"],
  ["CabanaSportsFitnessShorts", "shirt"],
  ["CabanaWeatherThunderstorm02", "cloud-storm"],
  ["CabanaDesignRuler", "ruler"],
  ["CabanaFoodDrinksAvocado", "avocado"],
  ["CabanaDevicesElectronicsLaptop", "device-laptop"],
  ["CabanaDevicesElectronicsElectricalPlug", "plug"],
  ["CabanaDevicesElectronicsLightBulb", "bulb"],
  ["CabanaFoodDrinksLollipop", "lollipop"],
  ["CabanaDesignImage", "photo"],
  ["CabanaFoodDrinksSoup", "soup"],
  ["CabanaShoppingEcommerceDeliveryTruck", "truck-delivery"],
  ["CabanaSocialMediaBrandsAndroid", "brand-android"],
  ["CabanaDevicesElectronicsController", "device-gamepad"],
  ["CabanaMediaControlsPlayCircle", "player-play"],
  ["CabanaFoodDrinksCupToGo", "coffee"],
  ["CabanaMedicineHealthPill", "pill"],
  ["CabanaNavigationTravelLocation", "map-pin"],
  ["CabanaSocialMediaBrandsApple", "brand-apple"],
  ["CabanaUserInterfaceCheckCircle", "circle-check"],
  ["CabanaSportsFitnessStandings", "trophy"],
  ["CabanaUserInterfaceHome", "home"],
  // These two are spelled with the Cyrillic capital Es (U+0421) in place of the Latin C.
  ["CabanaNavigationTravel\u0421ompass", "compass"],
  ["CabanaShoppingEcommerce\u0421alculator", "calculator"],
];

/** Single-style "Cabana" icons named elsewhere in the program. */
export const CABANA_SINGLE: [name: string, artwork: string][] = [
  ["CabanaArrowsRefresh", "refresh"],
  ["CabanaDatabaseDatabase", "database"],
  ["CabanaVariousSubtask", "subtask"],
  ["CabanaMapPennant", "pennant"],
];

/** The weather family: one icon in three styles. */
export const WEATHER_THREE_STYLES: [base: string, artwork: string][] = [["WeatherThunderstorm01", "cloud-storm"]];

/**
 * "Microsoft" names whose words are not the artwork's own name. Other names map word for word
 * ("FolderOpen" is folder_open).
 */
export const MICROSOFT_ARTWORK: Record<string, string> = {
  EyeShow: "eye",
  FlashOn: "flash",
  BookFormulaEngineering: "book_theta",
  PhoneMobile: "phone",
  Text: "text_font",
  SlowMode: "gauge",
  ReadingMode: "reading_mode_mobile",
  DriveMode: "vehicle_car",
  FastMode: "fast_acceleration",
};

/** The targets every family and style must reach. */
export const COUNTS = {
  cabanaThreeStyles: 648,
  cabanaLineOnly: 667 - 648,
  cabanaSingle: 1313,
  microsoftBoth: 636,
  microsoftSolidOnly: 638 - 636,
  microsoftSingle: 3,
  vector: 481,
  group: 358,
  icon: 90,
} as const;

export const SVG_NAMES = ["SvgCleanerId0", "SvgCleanerId02", "SvgCleanerId03", "SvgCleanerId1"];
export const OTHER_NAMES = ["_"];
