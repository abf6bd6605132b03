export { StartupSplashScreen, StartupSplashScreenMini } from "./SplashScreen";
