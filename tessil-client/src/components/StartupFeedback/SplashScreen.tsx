import { motion, type Transition } from "motion/react";
import { useEffect, useState } from "react";

const GREEN = "rgb(74, 222, 128)";
const EASE: Transition["ease"] = [0.25, 0.46, 0.45, 0.94];
// The parts follow one another 0.3 s apart, the first after 0.2 s.
const step = (index: number) => 0.2 + 0.3 * index;

const GRID_BACKGROUND =
  "linear-gradient(to right, rgba(255, 255, 255, 0.1) 1px, transparent 1px), linear-gradient(to bottom, rgba(255, 255, 255, 0.1) 1px, transparent 1px)";

function Backdrop() {
  return (
    <>
      <div aria-hidden data-testid="splash-grid" className="absolute inset-0 opacity-20" style={{ backgroundImage: GRID_BACKGROUND, backgroundSize: "40px 40px" }} />
      <div
        aria-hidden
        className="absolute inset-0"
        style={{ background: "linear-gradient(to bottom, rgba(17, 24, 39, 0.5), transparent, rgba(17, 24, 39, 0.5))" }}
      />
    </>
  );
}

function LoadingDots({ delay }: { delay: number }) {
  return (
    <motion.div
      data-testid="splash-dots"
      className="flex justify-center gap-1"
      initial={{ opacity: 0 }}
      animate={{ opacity: 1 }}
      transition={{ duration: 0.8, delay }}
    >
      {[0, 0.2, 0.4].map((dotDelay) => (
        <motion.span
          key={dotDelay}
          className="block h-2 w-2 rounded-full"
          style={{ backgroundColor: GREEN }}
          animate={{ scale: [1, 1.2, 1], opacity: [0.5, 1, 0.5] }}
          transition={{ duration: 1.5, repeat: Infinity, delay: dotDelay }}
        />
      ))}
    </motion.div>
  );
}

function WordMark({ full }: { full: boolean }) {
  return (
    <motion.div
      data-testid="splash-wordmark"
      className={`text-[1.5rem] font-medium md:text-[1.875rem] ${full ? "mb-16" : ""}`}
      initial={{ opacity: 0, scale: 0.8, filter: "blur(10px)" }}
      animate={{ opacity: 1, scale: 1, filter: "blur(0px)" }}
      transition={{ duration: 1, delay: step(0), ease: EASE }}
    >
      <span style={{ color: GREEN }}>Tes</span> <span className="text-white">sil</span>
    </motion.div>
  );
}

const rise = { initial: { opacity: 0, y: 30, filter: "blur(10px)" }, animate: { opacity: 1, y: 0, filter: "blur(0px)" } };

function Subtitle() {
  const word = (text: string, delay: number) => (
    <motion.span className="font-semibold text-white" initial={{ opacity: 0 }} animate={{ opacity: 1 }} transition={{ duration: 0.6, delay }}>
      {text}
    </motion.span>
  );
  return (
    <motion.div
      data-testid="splash-subtitle"
      className="flex flex-col gap-2 text-[1.125rem] md:text-[1.25rem] lg:text-[1.5rem]"
      style={{ color: "rgb(156, 163, 175)" }}
      {...rise}
      transition={{ duration: 0.8, delay: step(2), ease: EASE }}
    >
      <p>By utilising your {word("spatial memory", 2.0)}</p>
      <p>instead of your {word("working memory", 2.3)}</p>
    </motion.div>
  );
}

/** The word-mark, the heading and the loading dots over a faint grid, appearing in turn. */
function SplashScreen({ full }: { full: boolean }) {
  // The full splash starts in its first effect after mounting, the short one at first render.
  const [started, setStarted] = useState(!full);
  useEffect(() => setStarted(true), []);
  return (
    <div className="relative h-full w-full overflow-hidden bg-transparent" data-testid={full ? "startup-splash" : "startup-splash-mini"}>
      <Backdrop />
      {started && (
        <motion.div
          className="relative mx-auto flex h-full max-w-[56rem] flex-col items-center justify-center px-6 text-center"
          initial={{ opacity: 0 }}
          animate={{ opacity: 1 }}
        >
          <WordMark full={full} />
          <motion.h1
            className={`font-bold text-white ${full ? "text-[2.25rem] md:text-[3.75rem] lg:text-[4.5rem]" : "text-[1.25rem]"}`}
            {...rise}
            transition={{ duration: 0.8, delay: step(1), ease: EASE }}
          >
            Take Notes Like a Human
          </motion.h1>
          {full && <Subtitle />}
          <div className={full ? "mt-16" : ""}>
            <LoadingDots delay={full ? 3 : 1} />
          </div>
        </motion.div>
      )}
    </div>
  );
}

/** The full splash: in place of the dashboard while it suspends, and the splash window's page. */
export function StartupSplashScreen() {
  return <SplashScreen full />;
}

/** The short splash shown while a navigation loads its route's data. */
export function StartupSplashScreenMini() {
  return <SplashScreen full={false} />;
}
